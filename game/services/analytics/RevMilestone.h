#pragma once

#include <string>

#include "game/core/json/JsonFields.h"

namespace KYV {

// One cent milestone of the total ad revenue: it fires each time the total reaches the next
// multiple of its step (USD), reporting the revenue since it last fired. Single-precision
// arithmetic throughout.
struct RevMilestone {
    float step = 0.0f;
    // The next total at which it fires.
    float value = 0.0f;
    std::string eventName;

    RevMilestone() = default;
    RevMilestone(std::string name, float stepUsd);

    // Sets the threshold from the total of the last firing: the first multiple of the step
    // above it (0 for a step of 0, which then fires on every report).
    void InitRev(float savedRev);
    // Whether the milestone fires at this total; when it does, the threshold moves to the
    // next multiple of the step above the total (so it fires at most once per report).
    bool IsEnoughRev(float total);
    // The value to report: rev - lastRev.
    float RaiseRev(float rev, float lastRev) const;

    MJ_JSON_FIELDS(step, value, eventName)

  private:
    // step × (trunc(total / step) + 1), or 0 when the quotient is not finite.
    float NextMultipleAbove(float total) const;
};

}  // namespace KYV
