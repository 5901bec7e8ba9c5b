#pragma once

#include <functional>
#include <unordered_map>

#include "engine/async/Task.h"
#include "game/core/waits/FloatComparer.h"
#include "game/core/waits/SharedWait.h"

// Two sets of shared waits of the same name. They differ in short durations: ::WaitFor
// makes a wait for any duration, while kyv::WaitFor (the module layer's) gives nothing for
// a duration shorter than one frame at the target frame rate and compares durations by
// FloatComparer.

// Shared waits for waiting routines, kept for the whole run so that routines do not make
// a new wait at every step: one for the end of the frame, one for the next fixed step, and
// one per duration of scaled seconds, made on first request and dropped only by the
// process-state reset. Main thread only.
class WaitFor {
  public:
    WaitFor() = delete;

    static const kyv::SharedWait& endOfFrame() { return endOfFrame_; }
    static const kyv::SharedWait& fixedUpdate() { return fixedUpdate_; }

    // The shared wait of exactly that many scaled seconds.
    static const kyv::SharedWait& Seconds(float seconds);
    // A routine that waits Seconds(seconds) once, then calls the callback.
    static eng::Task<void> Seconds(float seconds, std::function<void()> callback);

    // Durations with a wait made so far.
    static std::size_t CachedDurationCount() { return TimeInterval().size(); }
    // Drops every wait made for a duration, as in a fresh process (kyv::ResetProcessState).
    // References taken from Seconds before are no longer valid; a routine that is awaiting
    // one is not affected, since each co_await starts a wait of its own.
    static void ResetCache();

  private:
    static std::unordered_map<float, kyv::SharedWait>& TimeInterval();

    static inline const kyv::SharedWait endOfFrame_ = kyv::SharedWait::EndOfFrame();
    static inline const kyv::SharedWait fixedUpdate_ = kyv::SharedWait::FixedUpdate();
};

namespace kyv {

// The module layer's shared waits: the end of the frame, the next fixed step, and one per
// duration of scaled seconds (keys compared by FloatComparer), made on first request and
// dropped only by the process-state reset. Main thread only.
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
    // Drops every wait made for a duration, as ::WaitFor::ResetCache does.
    static void ResetCache();

  private:
    using Dictionary = std::unordered_map<float, SharedWait, FloatComparer, FloatComparer>;
    static Dictionary& WaitForSecondsDict();

    static inline const SharedWait fixedUpdate_ = SharedWait::FixedUpdate();
    static inline const SharedWait endOfFrame_ = SharedWait::EndOfFrame();
};

}  // namespace kyv
