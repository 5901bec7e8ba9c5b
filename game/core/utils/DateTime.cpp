/*
 * Works on the raw tick count alone; for one instant, the date and the time of day add up to the
 * original ticks.
 */
#include "game/core/utils/DateTime.h"

#include "game/core/utils/TickMath.h"

namespace kyv {

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : ticks_(eng::CivilToTicks(eng::CivilDateTime{year, month, day, hour, minute, second, 0})) {}

DateTime DateTime::Date() const {
    std::int64_t rest = ticks_ % eng::kTicksPerDay;
    // The remainder takes the sign of the ticks, so -1 leaves -1; adding a day makes it that day's
    // last tick.
    if (rest < 0) {
        rest += eng::kTicksPerDay;
    }
    return DateTime(ticks_ - rest);
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ - Date().ticks_);
}

DateTime DateTime::Add(TimeSpan span) const {
    return DateTime(tick_math::Add(ticks_, span.Ticks()));
}

TimeSpan DateTime::operator-(DateTime other) const {
    return TimeSpan(tick_math::Subtract(ticks_, other.ticks_));
}

}  // namespace kyv
