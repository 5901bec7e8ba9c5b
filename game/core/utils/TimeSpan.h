/*
 * Holds a duration as a single signed tick count and derives everything else from it. Constructors
 * and factories turn units into ticks; the accessors turn ticks back into components, fractional
 * totals or whole units. Nothing but the count is stored, so equal durations compare equal however
 * they were built.
 */
#pragma once

#include <compare>
#include <cstdint>

#include "engine/core/Clock.h"

namespace kyv {

// A signed duration in ticks of 100 ns. The components (days, hours, minutes, seconds,
// milliseconds) all carry the span's sign: -90 s is 0 days, 0 hours, -1 minute, -30 seconds.
class TimeSpan {
  public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
        : TimeSpan(0, hours, minutes, seconds) {}
    // The amounts are simply summed as ticks, so each may exceed its usual range: 90 minutes makes
    // the same span as 1 hour and 30 minutes.
    constexpr TimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                       std::int64_t seconds)
        : ticks_(days * eng::kTicksPerDay + hours * eng::kTicksPerHour +
                 minutes * eng::kTicksPerMinute + seconds * eng::kTicksPerSecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    // Fractional amounts are turned into ticks by truncating toward zero; amounts beyond
    // the tick range saturate.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr std::int64_t Days() const { return ticks_ / eng::kTicksPerDay; }
    // The division gives all whole hours and the remainder drops full days: a span of 26 hours has
    // Days() 1 and Hours() 2, while WholeHours() is 26. Minutes, seconds and milliseconds work the
    // same way.
    constexpr int Hours() const { return static_cast<int>(ticks_ / eng::kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / eng::kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / eng::kTicksPerSecond % 60); }
    constexpr int Milliseconds() const {
        return static_cast<int>(ticks_ / eng::kTicksPerMillisecond % 1000);
    }

    // The cast comes before the division so that the fraction is kept: 90 seconds gives
    // TotalMinutes() 1.5 but WholeMinutes() 1. A double holds tick counts exactly only up to 2^53.
    double TotalDays() const { return static_cast<double>(ticks_) / eng::kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / eng::kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / eng::kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / eng::kTicksPerSecond; }
    double TotalMilliseconds() const {
        return static_cast<double>(ticks_) / eng::kTicksPerMillisecond;
    }

    // Whole units of the span, truncated toward zero (exact integer division).
    constexpr std::int64_t WholeHours() const { return ticks_ / eng::kTicksPerHour; }
    constexpr std::int64_t WholeMinutes() const { return ticks_ / eng::kTicksPerMinute; }
    constexpr std::int64_t WholeSeconds() const { return ticks_ / eng::kTicksPerSecond; }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    // Goes through operator+, so it saturates in the same way.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    // Compares the tick counts, and as a defaulted operator it also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    std::int64_t ticks_ = 0;
};

}  // namespace kyv
