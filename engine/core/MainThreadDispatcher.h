#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

// Work posted from any thread, run on the main thread when the frame loop drains it.
class MainThreadDispatcher {
  public:
    // Thread-safe.
    void Post(std::function<void()> work);
    // Runs everything posted so far, in posting order; work posted while draining waits
    // for the next drain. Returns how many items ran.
    int Drain();
    bool Empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace eng
