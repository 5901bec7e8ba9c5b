/*
 * Tracks a running ad revenue total against a threshold that moves up by whole steps. InitRev
 * restores the threshold from a saved total, IsEnoughRev tests and advances it, and RaiseRev only
 * subtracts, so the caller must keep the last reported total.
 */
#include "game/services/analytics/RevMilestone.h"

#include <cmath>

#include "engine/log/Log.h"

namespace KYV {

RevMilestone::RevMilestone(std::string name, float stepUsd)
    : step(stepUsd), value(stepUsd > 0.0f ? stepUsd : 0.0f), eventName(std::move(name)) {}

float RevMilestone::NextMultipleAbove(float total) const {
    const float quotient = total / step;
    if (!std::isfinite(quotient)) {
        return 0.0f;
    }
    // With step 0.5, a total of 1.2 gives 1.5, and a total of exactly 1.5 gives 2.0.
    return step * (std::trunc(quotient) + 1.0f);
}

void RevMilestone::InitRev(float savedRev) {
    value = NextMultipleAbove(savedRev);
    eng::Log::WarningF("Init Rev:{}", eventName);
    eng::Log::WarningF("Init Last Rev:{}", savedRev);
    eng::Log::WarningF("Init new milestone:{}", value);
}

bool RevMilestone::IsEnoughRev(float total) {
    if (total < value) {
        return false;
    }
    value = NextMultipleAbove(total);
    eng::Log::WarningF("{0} new milestone: {1}", eventName, value);
    return true;
}

float RevMilestone::RaiseRev(float rev, float lastRev) const {
    eng::Log::WarningF("{0} lastRev: {1}", eventName, lastRev);
    const float valueToSum = rev - lastRev;
    eng::Log::WarningF("{0} valueToSum: {1}", eventName, valueToSum);
    return valueToSum;
}

}  // namespace KYV
