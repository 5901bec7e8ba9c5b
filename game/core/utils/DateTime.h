#pragma once

#include <compare>
#include <cstdint>

#include "engine/core/Clock.h"
#include "game/core/utils/TimeSpan.h"

namespace kyv {

// A wall-clock instant: ticks of 100 ns since midnight at the start of 0001-01-01
// (proleptic Gregorian). The game's instants are local-clock times, so no zone is held.
class DateTime {
  public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    constexpr std::int64_t Ticks() const { return ticks_; }
    eng::CivilDateTime ToCivil() const { return eng::TicksToCivil(ticks_); }
    int Year() const { return ToCivil().year; }
    int Month() const { return ToCivil().month; }
    int Day() const { return ToCivil().day; }
    int Hour() const { return ToCivil().hour; }
    int Minute() const { return ToCivil().minute; }
    int Second() const { return ToCivil().second; }
    // Midnight at the start of this instant's day.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime Add(TimeSpan span) const;
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const;

    constexpr auto operator<=>(const DateTime&) const = default;

  private:
    std::int64_t ticks_ = 0;
};

}  // namespace kyv
