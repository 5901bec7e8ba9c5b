#pragma once

#include <functional>
#include <utility>

namespace kyv {

// Where a CustomFixedUpdate reads time: the scaled frame time for Update() (default: the
// engine's eng::Time::deltaTime) and a live real-time clock in seconds for the per-update
// budget (default: a steady clock). Tests replace either.
struct FrameTimeSource {
    std::function<float()> scaledDeltaTime;
    std::function<double()> realtimeSinceStartup;
};

// A fixed-step driver: each Update consumes frame time and calls the callback once per whole
// step owed, optionally within a real-time budget per update (steps left over stay owed).
class CustomFixedUpdate {
  public:
    using OnFixedUpdateCallback = std::function<void(float step)>;

    static constexpr float kMinTimeStep = 0.000001f;
    static constexpr float kDefaultTimeStep = 0.01f;

    // Throws std::invalid_argument "CustomFixedUpdate needs a valid callback" without a
    // callback and "TimeStep needs to be greater than 0" for a step that is not a positive
    // finite number. A budget of 0 or less means none.
    CustomFixedUpdate(float aTimeStep, OnFixedUpdateCallback aCallback, float aMaxAllowedTimestep);
    CustomFixedUpdate(float aTimeStep, OnFixedUpdateCallback aCallback);
    explicit CustomFixedUpdate(OnFixedUpdateCallback aCallback);
    // The step is 1 / aFPS.
    CustomFixedUpdate(OnFixedUpdateCallback aCallback, float aFPS, float aMaxAllowedTimestep);
    CustomFixedUpdate(OnFixedUpdateCallback aCallback, float aFPS);

    float deltaTime() const { return m_FixedTimeStep; }
    // Raised to at least kMinTimeStep; a value that is not a number is refused with an error.
    void SetDeltaTime(float value);
    float updateRate() const { return 1.0f / m_FixedTimeStep; }
    // The step becomes max(1 / value, kMinTimeStep); a rate of 0 (an endless step) or one
    // that is not a number is refused with an error.
    void SetUpdateRate(float value);
    float MaxAllowedTimeStep() const { return m_MaxAllowedTimeStep; }
    void SetMaxAllowedTimeStep(float value) { m_MaxAllowedTimeStep = value; }

    // Replaces the time sources; an empty function keeps that source's default.
    void SetTimeSource(FrameTimeSource source) { m_TimeSource = std::move(source); }

    void Update(float aDeltaTime);
    // Update with the scaled frame time of the time source.
    void Update();

  private:
    double RealtimeSinceStartup() const;

    float m_FixedTimeStep = kDefaultTimeStep;
    // Owed time (negative: steps are due). Held in double so that a long backlog still
    // counts down instead of being absorbed by rounding.
    double m_Timer = 0.0;
    OnFixedUpdateCallback m_Callback;
    float m_MaxAllowedTimeStep = 0.0f;
    FrameTimeSource m_TimeSource;
};

}  // namespace kyv
