#include <gtest/gtest.h>

#include <vector>

#include "game/ui/format/NumberFormatter.h"

namespace kyv {
namespace {

using Suffix = NumberFormatter::TimeSuffix;

TEST(TimeTextTest, FormatTimeStringWritesUpToTwoPartsOrAllWithFull) {
    struct Case {
        std::int64_t seconds;
        bool full;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "0s"},
        {-5, false, "0s"},
        {59, false, "59s "},
        {3600, false, "1h "},
        {3661, false, "1h 1m "},
        {90061, false, "1d 1h "},
        {90061, true, "1d 1h 1m 1s "},
        {86400 + 61, false, "1d 1m "},
        // Days and hours are written whatever the count; only minutes and seconds wait.
        {86400 + 3600 + 1, false, "1d 1h "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormatter::FormatTimeString(c.seconds, c.full), c.text) << c.seconds;
    }
    EXPECT_EQ(NumberFormatter::FormatTimeString(61.9, false), "1m 1s ");
}

TEST(TimeTextTest, DayHoursMinuteSecondsPicksTheTwoLargestUnits) {
    EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(TimeSpan(2, 5, 7, 9)), "2d 5h");
    EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(TimeSpan(0, 3, 0, 9)), "3h 0m");
    EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(TimeSpan(0, 0, 4, 9)), "4m 9s");
    EXPECT_EQ(NumberFormatter::ConvertTimeToDayHoursMinuteSeconds(TimeSpan()), "0m 0s");
}

TEST(TimeTextTest, HoursMinuteSecondsCountsWholeHours) {
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan(26, 3, 4)), "26:03:04");
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan(0, 0, 5)), "00:00:05");
    EXPECT_EQ(NumberFormatter::ConvertTimeToHoursMinuteSeconds(TimeSpan(120, 0, 0)), "120:00:00");
}

TEST(TimeTextTest, NeededSuffixesLargestFirstWithinTheLimits) {
    using List = std::vector<Suffix>;
    const TimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(span, 4, Suffix::d),
              (List{Suffix::d, Suffix::h, Suffix::m, Suffix::s}));
    EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(span, 2, Suffix::d),
              (List{Suffix::d, Suffix::h}));
    // Days are larger than the largest unit allowed: 26 hours show as hours.
    EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(span, 2, Suffix::h),
              (List{Suffix::h, Suffix::m}));
    // Exactly one day with hours as the largest unit: the hour component is 0 but the
    // span holds 24 whole hours, so hours are listed.
    EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(TimeSpan(1, 0, 0, 0), 3, Suffix::h),
              (List{Suffix::h}));
    EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(TimeSpan(), 3, Suffix::d),
              (List{Suffix::s}));
    // 30 s with minutes as the largest unit: seconds only.
    EXPECT_EQ(NumberFormatter::GetNeededSuffixesOrdered(TimeSpan(0, 0, 30), 3, Suffix::m),
              (List{Suffix::s}));
}

}  // namespace
}  // namespace kyv
