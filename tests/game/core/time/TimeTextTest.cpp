/*
 * Checks how a count of seconds is split into days, hours, minutes and seconds and how those parts
 * are written as text. A table sends each count through three formats: bare colons, spaced colons,
 * and a form with at least three parts. A second test reads the parts one by one, then sets the
 * same object again through its service interface.
 */
#include <gtest/gtest.h>

#include "game/core/time/KyvTimeModule.h"
#include "tests/support/CaseNames.h"

namespace KYV {
namespace {

struct TimeTextCase {
    int seconds;
    const char* plain;
    const char* spaced;
    const char* min3;
};

class TimeTextTest : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(TimeTextTest, WritesTheLargestPartsDownToSeconds) {
    const TimeTextCase c = GetParam();
    TimeModule time;
    time.SetTotalSeconds(c.seconds);
    EXPECT_EQ(time.GetTimeString(false), c.plain);
    EXPECT_EQ(time.GetTimeString(true), c.spaced);
    // Short times are padded with zero parts at the front, so 59 becomes "00 : 00 : 59", while the
    // four parts of 90061 all stay.
    EXPECT_EQ(time.GetTimeStringMin3(true), c.min3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeTextTest,
    ::testing::Values(
        TimeTextCase{3725, "01:02:05", "01 : 02 : 05", "01 : 02 : 05"},
        TimeTextCase{59, "59", "59", "00 : 00 : 59"}, TimeTextCase{0, "00", "00", "00 : 00 : 00"},
        TimeTextCase{7, "07", "07", "00 : 00 : 07"},
        TimeTextCase{60, "01:00", "01 : 00", "00 : 01 : 00"},
        TimeTextCase{90061, "01:01:01:01", "01 : 01 : 01 : 01", "01 : 01 : 01 : 01"},
        // Hours beyond a day are counted in the days.
        TimeTextCase{2 * 86400 + 5 * 3600, "02:05:00:00", "02 : 05 : 00 : 00", "02 : 05 : 00 : 00"},
        // More than 99 days still shows every digit.
        TimeTextCase{150 * 86400, "150:00:00:00", "150 : 00 : 00 : 00", "150 : 00 : 00 : 00"}),
    [](const ::testing::TestParamInfo<TimeTextCase>& info) {
        return std::to_string(info.param.seconds) + "Seconds";
    });

TEST(TimeText, SplitsTheSecondsIntoParts) {
    TimeModule time;
    // 90061 = 86400 + 3600 + 60 + 1, so a part left out or counted twice shows as something other
    // than 1.
    time.SetTotalSeconds(90061);
    EXPECT_EQ(time.totalSeconds, 90061);
    EXPECT_EQ(time.days, 1);
    EXPECT_EQ(time.GetHours(), 1);
    EXPECT_EQ(time.GetMinutes(), 1);
    EXPECT_EQ(time.GetSeconds(), 1);

    ITimeService& service = time;
    // The day and the hour left from 90061 must be gone after this second call, or the text below
    // would have more than two parts.
    service.SetTotalSeconds(3599);
    EXPECT_EQ(service.GetHours(), 0);
    EXPECT_EQ(service.GetMinutes(), 59);
    EXPECT_EQ(service.GetSeconds(), 59);
    EXPECT_EQ(service.GetTimeString(false), "59:59");
}

}  // namespace
}  // namespace KYV
