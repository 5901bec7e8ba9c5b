#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Ticks are 100-nanosecond units counted from 0001-01-01T00:00:00 (proleptic Gregorian).
inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// Ticks at 1970-01-01T00:00:00.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The whole days of `ticks` rounded down (towards the earlier day, negative ticks included):
// the day number of a moment counted from any midnight.
constexpr std::int64_t FloorDays(std::int64_t ticks) {
    return ticks >= 0 ? ticks / kTicksPerDay : (ticks - kTicksPerDay + 1) / kTicksPerDay;
}

// A calendar date and time of day; `fraction` is the sub-second part in ticks.
struct CivilDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fraction = 0;

    bool operator==(const CivilDateTime&) const = default;
};

CivilDateTime TicksToCivil(std::int64_t ticks);
std::int64_t CivilToTicks(const CivilDateTime& civil);

// The game's one wall clock. Everything that reads the time of day goes through it, so
// tests can freeze it and move it by days. Local time uses the C library's time zone
// (TZ), since this toolchain has no chrono time zones.
class Clock {
  public:
    static std::int64_t UtcNowTicks();
    // Local wall-clock ticks, as the game stores instants.
    static std::int64_t NowTicks();
    static std::int64_t UnixMilliseconds();
    // Local midnight of the current local day, in local ticks.
    static std::int64_t TodayTicks();

    // Offset of local time from UTC at a UTC instant, in ticks.
    static std::int64_t LocalOffsetTicks(std::int64_t utcTicks);
    static std::int64_t UtcToLocal(std::int64_t utcTicks);
    static std::int64_t LocalToUtc(std::int64_t localTicks);

    // Test control: a frozen clock stays put until moved.
    static void Freeze(std::int64_t utcTicks);
    static void FreezeLocal(const CivilDateTime& local);
    static void Advance(std::int64_t ticks);
    static void AdvanceSeconds(double seconds);
    static void AdvanceDays(double days);
    static void Unfreeze();
    static bool IsFrozen();
};

// ISO 8601 text: "2026-12-25T21:03:32" with an optional fraction of up to 7 digits and
// an optional zone ("Z" or "+01:00").
struct IsoDateTime {
    std::int64_t ticks = 0;                   // as written, without applying the zone
    std::optional<std::int64_t> offsetTicks;  // the zone written, if any
};
std::optional<IsoDateTime> ParseIso8601(std::string_view text);
// Formats ticks as "yyyy-MM-ddTHH:mm:ss" followed by ".fffffff" when the fraction is not
// zero, then the zone when one is given ("Z" for a zero offset when `zulu` is set).
std::string FormatIso8601(std::int64_t ticks, std::optional<std::int64_t> offsetTicks = {},
                          bool zulu = false);

}  // namespace eng
