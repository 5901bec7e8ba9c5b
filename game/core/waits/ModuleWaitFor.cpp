/*
 * Hands out cached waits by duration, with no wait for less than one frame; Wait turns that null
 * into a one-frame pause.
 */
#include "game/core/waits/WaitFor.h"

#include "engine/app/Time.h"

namespace kyv {

const SharedWait* WaitFor::Seconds(float seconds) {
    // Without a target frame rate (0 or below) there is no frame length to compare with.
    const int frameRate = eng::Time::targetFrameRate();
    // At 60 frames per second the limit is about 0.0167, so 0.01 gives null and 0.02 a shared
    // wait.
    if (frameRate > 0 && seconds < 1.0f / static_cast<float>(frameRate)) {
        return nullptr;
    }
    Dictionary& waits = WaitForSecondsDict();
    auto found = waits.find(seconds);
    if (found == waits.end()) {
        found = waits.emplace(seconds, SharedWait::Seconds(seconds)).first;
    }
    // Map elements keep their address as the map grows; ResetCache ends that.
    return &found->second;
}

eng::Task<void> WaitFor::Wait(float seconds) {
    const SharedWait* wait = Seconds(seconds);
    if (wait == nullptr) {
        co_await eng::NextFrame();
    } else {
        co_await *wait;
    }
}

void WaitFor::ResetCache() {
    WaitForSecondsDict().clear();
}

WaitFor::Dictionary& WaitFor::WaitForSecondsDict() {
    static Dictionary waits(100);
    return waits;
}

}  // namespace kyv
