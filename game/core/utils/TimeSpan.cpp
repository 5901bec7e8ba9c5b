/*
 * Builds spans from fractional units and adds or subtracts them, leaving truncation and saturation
 * to tick_math. FromSeconds(1.5) gives 15,000,000 ticks.
 */
#include "game/core/utils/TimeSpan.h"

#include "game/core/utils/TickMath.h"

namespace kyv {

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(tick_math::Scale(seconds, eng::kTicksPerSecond));
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(tick_math::Scale(minutes, eng::kTicksPerMinute));
}

TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(tick_math::Scale(hours, eng::kTicksPerHour));
}

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(tick_math::Scale(days, eng::kTicksPerDay));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(tick_math::Add(ticks_, other.ticks_));
}

// Saturates like operator+, so a chain of sums that reaches a limit may not return to its starting
// value when undone.
TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return TimeSpan(tick_math::Subtract(ticks_, other.ticks_));
}

}  // namespace kyv
