#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/async/Task.h"

namespace eng {

namespace detail {

// What a suspended coroutine waits for before the runner resumes it.
struct WaitSpec {
    enum class Kind { Frames, ScaledSeconds, UnscaledSeconds, EndOfFrame, FixedStep, Condition };
    Kind kind = Kind::Frames;
    std::int64_t frames = 1;
    double seconds = 0.0;
    std::function<bool()> condition;
};

// Hands a wait to the root coroutine that the awaiting task runs under.
void Suspend(CoroutineRoot* root, std::coroutine_handle<> handle, WaitSpec spec);

struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Suspend(handle.promise().root, handle, std::move(spec));
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Resumes in the update phase of the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{detail::WaitSpec::Kind::Frames, 1, 0.0, {}}};
}
// Resumes in the update phase `count` frames later.
inline detail::WaitAwaiter WaitFrames(std::int64_t count) {
    return {{detail::WaitSpec::Kind::Frames, count < 1 ? 1 : count, 0.0, {}}};
}
// Scaled seconds: stands still while the time scale is 0.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {{detail::WaitSpec::Kind::ScaledSeconds, 0, seconds, {}}};
}
// Unscaled seconds: runs on whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {{detail::WaitSpec::Kind::UnscaledSeconds, 0, seconds, {}}};
}
// Resumes after this frame was rendered.
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return {{detail::WaitSpec::Kind::EndOfFrame, 0, 0.0, {}}};
}
// Resumes after the next fixed step.
inline detail::WaitAwaiter WaitForFixedUpdate() {
    return {{detail::WaitSpec::Kind::FixedStep, 0, 0.0, {}}};
}
// Resumes in the first update phase in which the condition holds (checked each frame,
// starting with the next).
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{detail::WaitSpec::Kind::Condition, 0, 0.0, std::move(condition)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace eng
