/*
 * Reads the clock, shifts stored tick instants and turns durations into countdown texts. Instants
 * come from NowTicks, are moved by the Add functions and compared by Diff, whose TimeSpan feeds
 * the formatters. The formatters that take seconds convert them to ticks first, so fractions of a
 * second are dropped before the text is made. No state is kept here.
 */
#include "game/core/utils/TimeUtils.h"

#include <fmt/format.h>

#include "game/core/utils/ArgumentErrors.h"
#include "game/core/utils/NumberText.h"
#include "game/core/utils/TickMath.h"

namespace kyv {

std::int64_t TimeUtils::NowTicks() {
    return eng::Clock::NowTicks();
}

DateTime TimeUtils::TodayDate() {
    return DateTime(NowTicks()).Date();
}

// One day is added to today's midnight, not to the current time, so the result is a midnight at
// any hour.
DateTime TimeUtils::NextDate() {
    return TodayDate() + TimeSpan(eng::kTicksPerDay);
}

// Scaling and adding saturate separately, so a huge amount ends at a limit instead of wrapping. An
// amount of 1.5 moves the instant by 15,000,000 ticks; a negative one moves it back.
std::int64_t TimeUtils::AddSeconds(std::int64_t ticks, double seconds) {
    return tick_math::Add(ticks, tick_math::Scale(seconds, eng::kTicksPerSecond));
}

std::int64_t TimeUtils::AddMinutes(std::int64_t ticks, double minutes) {
    return tick_math::Add(ticks, tick_math::Scale(minutes, eng::kTicksPerMinute));
}

std::int64_t TimeUtils::AddHours(std::int64_t ticks, double hours) {
    return tick_math::Add(ticks, tick_math::Scale(hours, eng::kTicksPerHour));
}

std::int64_t TimeUtils::AddDays(std::int64_t ticks, double days) {
    return tick_math::Add(ticks, tick_math::Scale(days, eng::kTicksPerDay));
}

TimeSpan TimeUtils::Diff(std::int64_t start, std::int64_t end) {
    // The operands are swapped because Subtract takes its second argument from its first.
    return TimeSpan(tick_math::Subtract(end, start));
}

std::int64_t TimeUtils::SecondsToTicks(double seconds) {
    return tick_math::Scale(seconds, eng::kTicksPerSecond);
}

float TimeUtils::TicksToSeconds(std::int64_t ticks) {
    // The integer division runs before the cast and drops the fraction: 15,000,000 ticks give 1.0.
    // A float holds whole seconds exactly only up to 2^24.
    return static_cast<float>(ticks / eng::kTicksPerSecond);
}

std::string TimeUtils::FormatTimeSpan(TimeSpan time, TimeFormat format) {
    using number_text::Pad2;
    switch (format) {
        case TimeFormat::FullTime:
            return fmt::format("{}h {}' {}''", Pad2(time.Hours()), Pad2(time.Minutes()),
                               Pad2(time.Seconds()));
        case TimeFormat::PlainSeconds:
            return fmt::format("{}", time.Seconds());
        case TimeFormat::MinutesSeconds:
            // WholeMinutes keeps the hours inside the minutes, so 75 minutes and 30 seconds read
            // "75:30"; the Minutes component would show 15.
            return fmt::format("{}:{}", Pad2(time.WholeMinutes()), Pad2(time.Seconds()));
        case TimeFormat::HoursMinutesSeconds:
            return fmt::format("{}:{}:{}", Pad2(time.Hours()), Pad2(time.Minutes()),
                               Pad2(time.Seconds()));
        case TimeFormat::SpacedMinutesSeconds:
            return fmt::format("{} : {}", Pad2(time.WholeMinutes()), Pad2(time.Seconds()));
        case TimeFormat::DetailSpacedHoursMinutesSeconds:
            return fmt::format("{}h {}m {}s", Pad2(time.Hours()), Pad2(time.Minutes()),
                               Pad2(time.Seconds()));
    }
    // Reached only by a value cast from outside the enum, since each enumerator returns above. A
    // new layout needs its own case, or it ends here.
    throw ArgumentOutOfRangeError("format", "Unsupported time format");
}

std::string TimeUtils::FormatTimeSpanHMOrMS(TimeSpan time) {
    using number_text::Pad2;
    // Negative spans also take this branch.
    if (time.Ticks() < eng::kTicksPerHour) {
        return fmt::format("{}:{}", Pad2(time.Minutes()), Pad2(time.Seconds()));
    }
    // At least one hour, so truncation is rounding down.
    return fmt::format("{}h {}m", time.WholeHours(), Pad2(time.Minutes()));
}

std::string TimeUtils::FormatTimeSpanWithMinutesSeconds(TimeSpan timeSpan) {
    using number_text::Pad2;
    return fmt::format("{}:{}", Pad2(timeSpan.Minutes()), Pad2(timeSpan.Seconds()));
}

std::string TimeUtils::FormatTimeSpanWithDays(TimeSpan timeSpan) {
    using number_text::Pad2;
    // From one day on, minutes and seconds are left out: 12 days, 12 hours and 50 minutes read
    // "12d 12h".
    if (timeSpan.Days() >= 1) {
        return fmt::format("{}d {}h", Pad2(timeSpan.Days()), Pad2(timeSpan.Hours()));
    }
    return fmt::format("{}:{}:{}", Pad2(timeSpan.Hours()), Pad2(timeSpan.Minutes()),
                       Pad2(timeSpan.Seconds()));
}

std::string TimeUtils::FormatTimeSpanWithDays(double seconds) {
    return FormatTimeSpanWithDays(TimeSpan(SecondsToTicks(seconds)));
}

std::string TimeUtils::FormatTimeSpanExcludeZeroField(double seconds) {
    using number_text::Pad2;
    TimeSpan span(SecondsToTicks(seconds));
    // With days the seconds are dropped: 131,400 seconds read "1d:12h:30m".
    if (span.Days() >= 1) {
        return fmt::format("{}d:{}h:{}m", span.Days(), Pad2(span.Hours()), Pad2(span.Minutes()));
    }
    // Days are already handled, so for a non-negative span zero hours means less than one hour.
    // 754 seconds read "12:34" and 45,296 read "12:34:56".
    if (span.Hours() == 0) {
        return fmt::format("{}:{}", Pad2(span.Minutes()), Pad2(span.Seconds()));
    }
    return fmt::format("{}:{}:{}", Pad2(span.Hours()), Pad2(span.Minutes()), Pad2(span.Seconds()));
}

std::string TimeUtils::FormatTimeSpanExcludeSecond(double seconds) {
    using number_text::Pad2;
    // Seconds are cut off, not rounded: 754 seconds read "12min" and 45,296 read "12h:34min".
    TimeSpan span(SecondsToTicks(seconds));
    if (span.Hours() == 0) {
        return fmt::format("{}min", Pad2(span.Minutes()));
    }
    return fmt::format("{}h:{}min", Pad2(span.Hours()), Pad2(span.Minutes()));
}

}  // namespace kyv
