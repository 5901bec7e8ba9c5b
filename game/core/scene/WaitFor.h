#pragma once

#include <functional>
#include <unordered_map>

#include "engine/async/Task.h"
#include "game/core/scene/SharedWait.h"

// Shared waits for waiting routines, kept for the whole run so that routines do not make
// a new wait at every step: one for the end of the frame, one for the next fixed step, and
// one per duration of scaled seconds, made on first request and never dropped. Main thread
// only. (The module layer has its own, kyv::WaitFor.)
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

  private:
    static std::unordered_map<float, kyv::SharedWait>& TimeInterval();

    static inline const kyv::SharedWait endOfFrame_ = kyv::SharedWait::EndOfFrame();
    static inline const kyv::SharedWait fixedUpdate_ = kyv::SharedWait::FixedUpdate();
};
