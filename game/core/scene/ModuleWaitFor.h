#pragma once

#include <unordered_map>

#include "engine/async/Task.h"
#include "game/core/scene/FloatComparer.h"
#include "game/core/scene/SharedWait.h"

namespace kyv {

// The module layer's shared waits: the end of the frame, the next fixed step, and one per
// duration of scaled seconds (keys compared by FloatComparer), made on first request and
// never dropped. Main thread only.
class WaitFor {
  public:
    WaitFor() = delete;

    static const SharedWait& fixedUpdate() { return fixedUpdate_; }
    static const SharedWait& endOfFrame() { return endOfFrame_; }

    // Nothing (nullptr) for a duration shorter than one frame at the application's target
    // frame rate, since a routine that waits for nothing resumes in the next frame anyway;
    // otherwise the shared wait for that duration.
    static const SharedWait* Seconds(float seconds);
    // Waits Seconds(seconds), or one frame when that is nothing.
    static eng::Task<void> Wait(float seconds);

    static std::size_t CachedDurationCount() { return WaitForSecondsDict().size(); }

  private:
    using Dictionary = std::unordered_map<float, SharedWait, FloatComparer, FloatComparer>;
    static Dictionary& WaitForSecondsDict();

    static inline const SharedWait fixedUpdate_ = SharedWait::FixedUpdate();
    static inline const SharedWait endOfFrame_ = SharedWait::EndOfFrame();
};

}  // namespace kyv
