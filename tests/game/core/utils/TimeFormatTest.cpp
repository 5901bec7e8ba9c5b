/*
 * Pins the exact text of the duration formatters with tables of durations and expected strings.
 * The layouts differ mainly in how they treat larger units: some fold hours into the minutes, some
 * leave out hours or days, and some switch layout once an hour or a day is reached. Fractions of a
 * second are cut off, so a span just short of a minute still shows 59 seconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/utils/ArgumentErrors.h"
#include "game/core/utils/FormatUtilities.h"
#include "game/core/utils/TimeUtils.h"

namespace kyv {
namespace {

struct SpanCase {
    TimeSpan span;
    const char* expected;
};

TimeSpan Dhms(int d, int h, int m, int s) {
    return TimeSpan(d, h, m, s);
}

TEST(TimeFormat, FormatTimeSpanLayouts) {
    struct Case {
        TimeFormat format;
        TimeSpan span;
        const char* expected;
    };
    // PlainSeconds prints the seconds component and not the total, so 1 minute 5 seconds gives
    // "5". The minute layouts use total minutes: 1 h 2 min 3 s becomes 60 + 2 and prints "62:03".
    // Layouts that show hours drop whole days instead. A negative span has its sign in each
    // component, hence "-01:-30".
    const Case cases[] = {
        {TimeFormat::FullTime, Dhms(0, 1, 2, 3), "01h 02' 03''"},
        {TimeFormat::FullTime, Dhms(2, 1, 2, 3), "01h 02' 03''"},
        {TimeFormat::PlainSeconds, Dhms(0, 0, 1, 5), "5"},
        {TimeFormat::PlainSeconds, Dhms(0, 0, 0, 42), "42"},
        {TimeFormat::MinutesSeconds, Dhms(0, 1, 2, 3), "62:03"},
        {TimeFormat::MinutesSeconds, Dhms(0, 0, 4, 9), "04:09"},
        {TimeFormat::MinutesSeconds, Dhms(0, 2, 5, 0), "125:00"},
        {TimeFormat::MinutesSeconds, TimeSpan(599'999'999), "00:59"},
        {TimeFormat::MinutesSeconds, -Dhms(0, 0, 1, 30), "-01:-30"},
        {TimeFormat::HoursMinutesSeconds, Dhms(1, 2, 3, 4), "02:03:04"},
        {TimeFormat::HoursMinutesSeconds, Dhms(0, 0, 0, 0), "00:00:00"},
        {TimeFormat::SpacedMinutesSeconds, Dhms(0, 0, 5, 7), "05 : 07"},
        {TimeFormat::SpacedMinutesSeconds, Dhms(0, 1, 0, 1), "60 : 01"},
        {TimeFormat::DetailSpacedHoursMinutesSeconds, Dhms(0, 3, 4, 5), "03h 04m 05s"},
        {TimeFormat::DetailSpacedHoursMinutesSeconds, Dhms(1, 23, 59, 59), "23h 59m 59s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::FormatTimeSpan(c.span, c.format), c.expected)
            << static_cast<int>(c.format) << " " << c.span.Ticks();
    }
}

TEST(TimeFormat, FormatTimeSpanRefusesAnUnsupportedFormat) {
    // None of these values has a layout, and the formatter must throw for each one instead of
    // returning some text.
    for (int value : {6, -1, 100}) {
        try {
            TimeUtils::FormatTimeSpan(TimeSpan(0, 1, 0), static_cast<TimeFormat>(value));
            // Reached only if the call returned normally; without this line a missing exception
            // would go unnoticed.
            ADD_FAILURE() << "no error for format " << value;
        } catch (const ArgumentOutOfRangeError& error) {
            EXPECT_STREQ(error.what(), "Unsupported time format");
            EXPECT_EQ(error.ParamName(), "format");
        }
    }
    // The error can also be caught as the standard type, so a caller need not know the project's
    // own class.
    EXPECT_THROW(TimeUtils::FormatTimeSpan(TimeSpan(), static_cast<TimeFormat>(6)),
                 std::out_of_range);
}

TEST(TimeFormat, HoursMinutesOrMinutesSeconds) {
    // The layout switches at one full hour. Hours are not split into days, so 26 h 30 min stays
    // "26h 30m".
    const SpanCase cases[] = {
        {Dhms(0, 0, 59, 59), "59:59"},   {Dhms(0, 1, 0, 5), "1h 00m"},
        {Dhms(0, 26, 30, 0), "26h 30m"}, {Dhms(0, 0, 0, 0), "00:00"},
        {Dhms(0, 1, 0, 0), "1h 00m"},    {Dhms(0, 10, 7, 0), "10h 07m"},
    };
    for (const SpanCase& c : cases) {
        EXPECT_EQ(TimeUtils::FormatTimeSpanHMOrMS(c.span), c.expected) << c.span.Ticks();
    }
}

TEST(TimeFormat, MinutesSecondsHidesHoursAndDays) {
    // Larger units vanish without a trace: 1 h 2 min 3 s reads the same as 2 min 3 s.
    const SpanCase cases[] = {
        {Dhms(0, 0, 4, 9), "04:09"},
        {Dhms(0, 1, 2, 3), "02:03"},
        {Dhms(3, 0, 0, 59), "00:59"},
    };
    for (const SpanCase& c : cases) {
        EXPECT_EQ(TimeUtils::FormatTimeSpanWithMinutesSeconds(c.span), c.expected);
    }
}

TEST(TimeFormat, WithDays) {
    // From one day on, minutes and seconds are cut, so 1 day 59 min 59 s reads "01d 00h". Two
    // digits are a minimum width; 100 days keeps all three.
    const SpanCase cases[] = {
        {Dhms(2, 3, 0, 0), "02d 03h"},     {Dhms(0, 3, 4, 5), "03:04:05"},
        {Dhms(0, 23, 59, 59), "23:59:59"}, {Dhms(1, 0, 0, 0), "01d 00h"},
        {Dhms(1, 0, 59, 59), "01d 00h"},   {Dhms(100, 5, 0, 0), "100d 05h"},
    };
    for (const SpanCase& c : cases) {
        EXPECT_EQ(TimeUtils::FormatTimeSpanWithDays(c.span), c.expected) << c.span.Ticks();
    }
    EXPECT_EQ(TimeUtils::FormatTimeSpanWithDays(2 * 86400.0 + 3 * 3600), "02d 03h");
    EXPECT_EQ(TimeUtils::FormatTimeSpanWithDays(11045.9), "03:04:05");
}

TEST(TimeFormat, SecondsFormattersExcludingFields) {
    struct Case {
        double seconds;
        const char* excludeZeroField;
        const char* excludeSecond;
    };
    // The first layout drops leading zero fields but keeps a zero between two others, as in
    // "1d:00h:05m", and gives up seconds once days appear. The second keeps the minutes even at
    // zero.
    const Case cases[] = {
        {65, "01:05", "01min"},
        {3725, "01:02:05", "01h:02min"},
        {90061, "1d:01h:01m", "01h:01min"},  // days are not shown without seconds
        {86400 + 300, "1d:00h:05m", "05min"},
        {0, "00:00", "00min"},
        {12 * 86400 + 7200, "12d:02h:00m", "02h:00min"},
        {59.99, "00:59", "00min"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::FormatTimeSpanExcludeZeroField(c.seconds), c.excludeZeroField)
            << c.seconds;
        EXPECT_EQ(TimeUtils::FormatTimeSpanExcludeSecond(c.seconds), c.excludeSecond) << c.seconds;
    }
}

TEST(TimeFormat, ConvertTimeInSecondToString) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // The meaning of two fields changes at one hour: 65 s prints minutes and seconds, 3725 s hours
    // and minutes. From one day on there are three fields: days, hours and minutes.
    const Case cases[] = {
        {65.0f, "01:05"},
        {3599.9f, "59:59"},
        {3600.0f, "01:00"},
        {3725.0f, "01:02"},
        {86399.0f, "23:59"},
        {90061.0f, "1:01:01"},
        {12 * 86400.0f, "12:00:00"},
        // Span layouts show no sign.
        {-90.0f, "01:30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatUtilities::ConvertTimeInSecondToString(c.seconds), c.expected) << c.seconds;
    }
}

}  // namespace
}  // namespace kyv
