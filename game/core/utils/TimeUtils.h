#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Clock.h"
#include "game/core/utils/DateTime.h"
#include "game/core/utils/TimeFormat.h"
#include "game/core/utils/TimeSpan.h"

namespace kyv {

// Wall-clock helpers shared by the game's timers. Stored instants are local-clock ticks
// (100 ns since 0001-01-01), read through the engine's one clock so tests can move it.
class TimeUtils {
  public:
    static constexpr DateTime Epoch{eng::kUnixEpochTicks};

    // The current local wall-clock time in ticks.
    static std::int64_t NowTicks();
    static std::int64_t ToTicks(DateTime time) { return time.Ticks(); }
    // Today's local midnight.
    static DateTime TodayDate();
    // Tomorrow's local midnight.
    static DateTime NextDate();
    static DateTime ToDateTime(std::int64_t ticks) { return DateTime(ticks); }

    // `ticks` plus the amount times the ticks per unit; the product is truncated toward zero
    // before the addition.
    static std::int64_t AddSeconds(std::int64_t ticks, double seconds);
    static std::int64_t AddMinutes(std::int64_t ticks, double minutes);
    static std::int64_t AddHours(std::int64_t ticks, double hours);
    static std::int64_t AddDays(std::int64_t ticks, double days);

    static TimeSpan ToTimeSpan(std::int64_t ticks) { return TimeSpan(ticks); }
    // end - start; negative when end is earlier.
    static TimeSpan Diff(std::int64_t start, std::int64_t end);
    static TimeSpan Diff(DateTime start, DateTime end) { return end - start; }
    // seconds x 10,000,000, truncated toward zero.
    static std::int64_t SecondsToTicks(double seconds);
    // The whole seconds of `ticks` (truncated toward zero).
    static float TicksToSeconds(std::int64_t ticks);

    // Countdown texts. Throws ArgumentOutOfRangeError ("format", "Unsupported time format")
    // for a value outside TimeFormat.
    static std::string FormatTimeSpan(TimeSpan time, TimeFormat format);
    // Under one hour "mm:ss", else "{hours}h {mm}m".
    static std::string FormatTimeSpanHMOrMS(TimeSpan time);
    // "mm:ss" of the minutes and seconds components.
    static std::string FormatTimeSpanWithMinutesSeconds(TimeSpan timeSpan);
    // With at least one day "ddd hhh", else "hh:mm:ss".
    static std::string FormatTimeSpanWithDays(TimeSpan timeSpan);
    static std::string FormatTimeSpanWithDays(double seconds);
    static std::string FormatTimeSpanExcludeZeroField(double seconds);
    static std::string FormatTimeSpanExcludeSecond(double seconds);
};

}  // namespace kyv
