/*
 * Keeps one wait per duration in a map and builds a wait-then-call routine on top of it.
 */
#include "game/core/waits/WaitFor.h"

#include <utility>

const kyv::SharedWait& WaitFor::Seconds(float seconds) {
    auto& waits = TimeInterval();
    auto found = waits.find(seconds);
    if (found == waits.end()) {
        found = waits.emplace(seconds, kyv::SharedWait::Seconds(seconds)).first;
    }
    return found->second;
}

eng::Task<void> WaitFor::Seconds(float seconds, std::function<void()> callback) {
    co_await Seconds(seconds);
    // An empty std::function throws when called, so without a callback the routine just waits.
    if (callback) {
        callback();
    }
}

void WaitFor::ResetCache() {
    // The room for 100 durations stays.
    TimeInterval().clear();
}

std::unordered_map<float, kyv::SharedWait>& WaitFor::TimeInterval() {
    // The lambda runs once, on first use, and reserves room before the first insertion.
    static std::unordered_map<float, kyv::SharedWait> waits = [] {
        std::unordered_map<float, kyv::SharedWait> made;
        made.reserve(100);
        return made;
    }();
    return waits;
}
