/*
 * Converts between calendar dates and a count of 100-nanosecond ticks since 0001-01-01, tells the
 * current time, and reads and writes ISO 8601 text. The whole process shares one clock state
 * behind a mutex: the time comes from the system until Freeze or Advance stops it, and then stays
 * put until it is moved or released. Local time is derived from UTC through the system's time zone
 * rules, so a frozen clock gets the offset that holds at its frozen instant.
 */
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace eng {
namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so that a leap day falls at the very end of a year and shifts no
    // later month.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // belongs to era -1, as its year 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. March is month 0 and February month 11; April 1 gives (153 * 1 + 2) / 5
    // + 1 - 1 = 31, the length of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil. Day 0 becomes 719468, which is era 4 and day 135080 of it; that is
// year 369 and day 306 counted from March, so 1970-01-01.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. For the last day of an era, 146096, this
    // gives 145999 / 365 = 399; the plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

struct ClockState {
    std::mutex mutex;
    bool frozen = false;
    std::int64_t frozenUtc = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Takes no lock, so Advance can call it while holding the mutex.
std::int64_t SystemUtcTicks() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

// Needs exactly `count` digits, with no sign or spaces. On failure `pos` may already have moved,
// so callers give up on the whole text.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& out) {
    out = 0;
    for (int i = 0; i < count; ++i) {
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') {
            return false;
        }
        out = out * 10 + (text[pos++] - '0');
    }
    return true;
}

// Leaves `pos` alone on a mismatch, which lets the parser also use it for optional parts.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

CivilDateTime TicksToCivil(std::int64_t ticks) {
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    // Rounds the day down for times before day 0. Tick -1 gives day -1 with one tick less than a
    // full day left over, which is 23:59:59.9999999.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    CivilDateTime civil;
    // Day 0 of the tick count is 0001-01-01, which is 719162 days before 1970-01-01.
    CivilFromDays(days - 719162, civil.year, civil.month, civil.day);
    civil.hour = static_cast<int>(rest / kTicksPerHour);
    rest %= kTicksPerHour;
    civil.minute = static_cast<int>(rest / kTicksPerMinute);
    rest %= kTicksPerMinute;
    civil.second = static_cast<int>(rest / kTicksPerSecond);
    civil.fraction = rest % kTicksPerSecond;
    return civil;
}

// Checks no ranges: an hour of 24 simply lands on midnight of the next day.
std::int64_t CivilToTicks(const CivilDateTime& c) {
    std::int64_t days =
        DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) +
        719162;
    return days * kTicksPerDay + c.hour * kTicksPerHour + c.minute * kTicksPerMinute +
           c.second * kTicksPerSecond + c.fraction;
}

std::int64_t Clock::UtcNowTicks() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.frozen ? state.frozenUtc : SystemUtcTicks();
}

std::int64_t Clock::NowTicks() {
    return UtcToLocal(UtcNowTicks());
}

std::int64_t Clock::UnixMilliseconds() {
    return (UtcNowTicks() - kUnixEpochTicks) / kTicksPerMillisecond;
}

std::int64_t Clock::TodayTicks() {
    std::int64_t now = NowTicks();
    // The tick count starts at a midnight, so the remainder is the time of day. The result is
    // local midnight in local ticks, not UTC.
    return now - now % kTicksPerDay;
}

std::int64_t Clock::LocalOffsetTicks(std::int64_t utcTicks) {
    std::int64_t seconds = (utcTicks - kUnixEpochTicks) / kTicksPerSecond;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    // tm_gmtoff is in seconds east of UTC and includes summer time: 7200 means two hours ahead.
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t Clock::UtcToLocal(std::int64_t utcTicks) {
    return utcTicks + LocalOffsetTicks(utcTicks);
}

std::int64_t Clock::LocalToUtc(std::int64_t localTicks) {
    // The offset at the local instant read as UTC is right except within a transition;
    // a second pass settles it there.
    std::int64_t guess = localTicks - LocalOffsetTicks(localTicks);
    // Take a zone going from +1 to +2 at 01:00 UTC, and local 01:30 that day. The first pass reads
    // 01:30 as UTC and gets +2, so the guess is 23:30 the day before; the offset there is +1,
    // which gives the right 00:30 UTC.
    return localTicks - LocalOffsetTicks(guess);
}

void Clock::Freeze(std::int64_t utcTicks) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.frozen = true;
    state.frozenUtc = utcTicks;
}

void Clock::FreezeLocal(const CivilDateTime& local) {
    Freeze(LocalToUtc(CivilToTicks(local)));
}

void Clock::Advance(std::int64_t ticks) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // A running clock is first stopped at the present system time, so after any Advance the time
    // stands still until Unfreeze.
    if (!state.frozen) {
        state.frozen = true;
        state.frozenUtc = SystemUtcTicks();
    }
    state.frozenUtc += ticks;
}

void Clock::AdvanceSeconds(double seconds) {
    // Rounds to the nearest tick, since a plain cast would cut off a tick when the product falls
    // just short of a whole number.
    Advance(static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)));
}

void Clock::AdvanceDays(double days) {
    // A day is a fixed 24 hours here, so the local hour can shift when the step crosses a change
    // to or from summer time.
    Advance(static_cast<std::int64_t>(std::llround(days * kTicksPerDay)));
}

void Clock::Unfreeze() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.frozen = false;
}

bool Clock::IsFrozen() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.frozen;
}

std::optional<IsoDateTime> ParseIso8601(std::string_view text) {
    std::size_t pos = 0;
    CivilDateTime c;
    if (!ReadDigits(text, pos, 4, c.year) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, c.month) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, c.day)) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        ++pos;
        if (!ReadDigits(text, pos, 2, c.hour) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, c.minute)) {
            return std::nullopt;
        }
        // Seconds may be left out, but a colon commits the text to two digits after it.
        if (Expect(text, pos, ':') && !ReadDigits(text, pos, 2, c.second)) {
            return std::nullopt;
        }
        if (Expect(text, pos, '.')) {
            std::int64_t scale = kTicksPerSecond / 10;
            int digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // The first digit is worth 1,000,000 ticks and each next one a tenth of that:
                // ".25" gives 2,500,000. Digits after the seventh are below one tick; they are
                // skipped, not rounded, so that the zone can follow.
                if (digits < 7) {
                    c.fraction += (text[pos] - '0') * scale;
                    scale /= 10;
                }
                ++digits;
                ++pos;
            }
            if (digits == 0) {
                return std::nullopt;
            }
        }
    }
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 ||
        c.second > 59) {
        return std::nullopt;
    }
    IsoDateTime result;
    // The date and time as written; the offset read below is returned beside it and does not shift
    // it.
    result.ticks = CivilToTicks(c);
    if (pos < text.size()) {
        if (text[pos] == 'Z') {
            result.offsetTicks = 0;
            ++pos;
        } else if (text[pos] == '+' || text[pos] == '-') {
            // Takes both "+05:30" and "+0530". The sign covers hours and minutes together, so
            // "-02:30" is 150 minutes behind UTC.
            int sign = text[pos++] == '-' ? -1 : 1;
            int hours = 0;
            int minutes = 0;
            if (!ReadDigits(text, pos, 2, hours)) {
                return std::nullopt;
            }
            Expect(text, pos, ':');
            if (!ReadDigits(text, pos, 2, minutes)) {
                return std::nullopt;
            }
            result.offsetTicks = sign * (hours * kTicksPerHour + minutes * kTicksPerMinute);
        }
    }
    // Leftover characters refuse the whole text, so a valid date followed by anything else is not
    // accepted.
    if (pos != text.size()) {
        return std::nullopt;
    }
    return result;
}

std::string FormatIso8601(std::int64_t ticks, std::optional<std::int64_t> offsetTicks, bool zulu) {
    CivilDateTime c = TicksToCivil(ticks);
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day,
                                  c.hour, c.minute, c.second);
    if (c.fraction != 0) {
        // Padded to seven digits before the zeros are cut: 2,500,000 becomes ".25", while a single
        // tick keeps its leading zeros as ".0000001".
        std::string fraction = fmt::format("{:07}", c.fraction);
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.pop_back();
        }
        out += "." + fraction;
    }
    // Only labels the time, which is printed as given. Without an offset no zone is written, and a
    // zero offset without `zulu` becomes "+00:00".
    if (offsetTicks) {
        std::int64_t offset = *offsetTicks;
        if (offset == 0 && zulu) {
            out += "Z";
        } else {
            char sign = offset < 0 ? '-' : '+';
            // The sign is already taken, so hours and minutes are both split from a positive
            // value; otherwise each would print its own minus.
            offset = offset < 0 ? -offset : offset;
            out += fmt::format("{}{:02}:{:02}", sign, offset / kTicksPerHour,
                               (offset % kTicksPerHour) / kTicksPerMinute);
        }
    }
    return out;
}

}  // namespace eng
