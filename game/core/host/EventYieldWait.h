#pragma once

#include "engine/async/Waits.h"

namespace KYV {

// A waiting condition for coroutines: the routine waits while `isKeepWaiting` is true.
// Whoever made it clears the flag when the awaited event arrives. The object must outlive
// the wait.
class EventYieldWait {
  public:
    bool isKeepWaiting = true;

    // co_await wait.Wait();
    eng::detail::WaitAwaiter Wait() const {
        return eng::WaitWhile([this] { return isKeepWaiting; });
    }
};

}  // namespace KYV
