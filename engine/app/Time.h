#pragma once

#include <cstdint>

namespace eng {

// Frame time as the game reads it. The frame loop writes it once per frame (and per fixed
// step); game code only reads it, apart from the time scale and target frame rate.
class Time {
  public:
    // Scaled seconds of this frame (0 while the time scale is 0); in a fixed step, the
    // fixed delta.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since start-up.
    static double time();
    static double unscaledTime();
    // Seconds since start-up on the loop's clock (in headless runs, the sum of the frame
    // deltas, so runs are repeatable).
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Longest scaled frame the fixed steps catch up on.
    static float maximumDeltaTime();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedTimeStep();

    // Written by the frame loop.
    struct State {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        double time = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        std::int64_t frameCount = 0;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        int targetFrameRate = -1;
        bool inFixedStep = false;
        double fixedTime = 0.0;
    };
    static State& MutableState();
    // Back to start-up values (tests, new application).
    static void Reset();
};

}  // namespace eng
