/*
 * Turns varying frame times into callback calls of a fixed step. Update subtracts the frame time
 * from m_Timer and adds one step per call, so a negative timer is time still owed and a positive
 * one is time already run ahead. The other constructors delegate to the first, which makes the
 * checks. The clock and the parameterless Update's frame time can be supplied through
 * m_TimeSource.
 */
#include "game/core/utils/CustomFixedUpdate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/app/Time.h"
#include "engine/log/Log.h"

namespace kyv {

CustomFixedUpdate::CustomFixedUpdate(float aTimeStep, OnFixedUpdateCallback aCallback,
                                     float aMaxAllowedTimestep) {
    if (!aCallback) {
        throw std::invalid_argument("CustomFixedUpdate needs a valid callback");
    }
    // Written as a negated comparison so that NaN is refused as well.
    if (!(aTimeStep > 0.0f) || !std::isfinite(aTimeStep)) {
        throw std::invalid_argument("TimeStep needs to be greater than 0");
    }
    m_FixedTimeStep = std::max(aTimeStep, kMinTimeStep);
    m_Callback = std::move(aCallback);
    m_MaxAllowedTimeStep = aMaxAllowedTimestep;
}

CustomFixedUpdate::CustomFixedUpdate(float aTimeStep, OnFixedUpdateCallback aCallback)
    : CustomFixedUpdate(aTimeStep, std::move(aCallback), 0.0f) {}

CustomFixedUpdate::CustomFixedUpdate(OnFixedUpdateCallback aCallback)
    : CustomFixedUpdate(kDefaultTimeStep, std::move(aCallback), 0.0f) {}

// A rate of 50 becomes a step of 0.02 s; a rate of 0 becomes infinity, which the target
// constructor refuses by throwing.
CustomFixedUpdate::CustomFixedUpdate(OnFixedUpdateCallback aCallback, float aFPS,
                                     float aMaxAllowedTimestep)
    : CustomFixedUpdate(1.0f / aFPS, std::move(aCallback), aMaxAllowedTimestep) {}

CustomFixedUpdate::CustomFixedUpdate(OnFixedUpdateCallback aCallback, float aFPS)
    : CustomFixedUpdate(1.0f / aFPS, std::move(aCallback), 0.0f) {}

// A refused value leaves the old step in place. Unlike in the constructor, zero and negative
// values are raised to the minimum step, not rejected.
void CustomFixedUpdate::SetDeltaTime(float value) {
    if (std::isnan(value) || std::isinf(value)) {
        eng::Log::ErrorF("CustomFixedUpdate: time step {} refused", value);
        return;
    }
    m_FixedTimeStep = std::max(value, kMinTimeStep);
}

// A rate of 0 gives an infinite step and is refused, while an infinite rate gives a step of 0 and
// ends at the minimum.
void CustomFixedUpdate::SetUpdateRate(float value) {
    float step = 1.0f / value;
    if (std::isnan(step) || std::isinf(step)) {
        eng::Log::ErrorF("CustomFixedUpdate: update rate {} refused", value);
        return;
    }
    m_FixedTimeStep = std::max(step, kMinTimeStep);
}

double CustomFixedUpdate::RealtimeSinceStartup() const {
    if (m_TimeSource.realtimeSinceStartup) {
        return m_TimeSource.realtimeSinceStartup();
    }
    using Seconds = std::chrono::duration<double>;
    // Update only compares readings with each other, so the clock's starting point does not
    // matter.
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CustomFixedUpdate::Update(float aDeltaTime) {
    if (!std::isfinite(aDeltaTime)) {
        // An endless or undefined frame would stall the driver for good.
        eng::Log::ErrorF("CustomFixedUpdate: frame time {} ignored", aDeltaTime);
        return;
    }
    // With a step of 0.02 and the timer at 0, a frame of 0.05 makes three calls: -0.05, -0.03,
    // -0.01, then 0.01 is carried into the next frame.
    m_Timer -= aDeltaTime;
    if (m_MaxAllowedTimeStep > 0.0f) {
        // The budget is real time in seconds and is checked between calls, so a running callback
        // is not cut short. Steps still owed when it runs out stay in the timer for later frames.
        double budgetEnd = RealtimeSinceStartup() + m_MaxAllowedTimeStep;
        while (m_Timer < 0.0 && RealtimeSinceStartup() < budgetEnd) {
            m_Callback(m_FixedTimeStep);
            m_Timer += m_FixedTimeStep;
        }
        return;
    }
    while (m_Timer < 0.0) {
        // The step is read again after the call, so a callback that changes it moves the timer by
        // the new length.
        m_Callback(m_FixedTimeStep);
        m_Timer += m_FixedTimeStep;
    }
}

void CustomFixedUpdate::Update() {
    Update(m_TimeSource.scaledDeltaTime ? m_TimeSource.scaledDeltaTime() : eng::Time::deltaTime());
}

}  // namespace kyv
