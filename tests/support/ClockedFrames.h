#pragma once

#include <cstdint>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"

namespace eng::test {

// Runs `seconds` of frames at `framesPerSecond` and moves the frozen engine clock on with
// them, frame by frame, by exactly `seconds` in all: for tests that read both frame time and
// the wall clock (a countdown that the frame loop redraws), which then agree however slow
// the machine is.
inline void RunSecondsOnTheClock(Application& app, int seconds, int framesPerSecond = 60) {
    const int frames = seconds * framesPerSecond;
    const float delta = 1.0f / static_cast<float>(framesPerSecond);
    const std::int64_t total = static_cast<std::int64_t>(seconds) * kTicksPerSecond;
    std::int64_t moved = 0;
    for (int i = 1; i <= frames; ++i) {
        const std::int64_t due = total * i / frames;
        Clock::Advance(due - moved);
        moved = due;
        app.RunFrame(delta);
    }
}

}  // namespace eng::test
