/*
 * Checks date arithmetic on 64-bit counts of 100-nanosecond ticks, and the local clock that
 * supplies such counts. Fractional amounts are cut toward zero when converted, and results beyond
 * the 64-bit range stop at its ends. The clock tests freeze a process-wide clock and set the time
 * zone variable, so their fixture restores both after each test. Instants taken from that clock
 * are local time, which the last tests rely on for day changes and remaining waits.
 */
#include "game/core/utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace kyv {
namespace {

constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kMinute = 600'000'000;
constexpr std::int64_t kHour = 36'000'000'000;
constexpr std::int64_t kDay = 864'000'000'000;
constexpr std::int64_t kMaxTicks = std::numeric_limits<std::int64_t>::max();

struct AddCase {
    const char* name;
    // A plain function pointer lets one table and one loop cover the Add functions for different
    // units.
    std::int64_t (*add)(std::int64_t, double);
    double amount;
    std::int64_t expectedDelta;
};

TEST(TimeUtilsArithmetic, AddTruncatesTheProductTowardZeroBeforeAdding) {
    // At this size neighbouring doubles are 128 ticks apart, so the one-tick cases below pass only
    // if the amount is converted first and then added as an integer.
    const std::int64_t t = 638'000'000'000'000'000;
    const AddCase cases[] = {
        {"1.5 minutes", &TimeUtils::AddMinutes, 1.5, 900'000'000},
        {"1 second", &TimeUtils::AddSeconds, 1.0, kSecond},
        {"1.5 ticks of seconds", &TimeUtils::AddSeconds, 0.00000015, 1},
        {"-1.5 ticks of seconds", &TimeUtils::AddSeconds, -0.00000015, -1},
        {"-2.25 hours", &TimeUtils::AddHours, -2.25, -2 * kHour - 15 * kMinute},
        {"half a day", &TimeUtils::AddDays, 0.5, 12 * kHour},
        {"3 days", &TimeUtils::AddDays, 3.0, 3 * kDay},
        {"nothing", &TimeUtils::AddMinutes, 0.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.add(t, c.amount) - t, c.expectedDelta) << c.name;
    }
}

TEST(TimeUtilsArithmetic, AmountsBeyondTheTickRangeSaturateInsteadOfWrapping) {
    // The two days fit on their own; it is the addition that passes the limit, by one day. The
    // 1e300 cases below are already too large when converted.
    EXPECT_EQ(TimeUtils::AddDays(kMaxTicks - kDay, 2.0), kMaxTicks);
    EXPECT_EQ(TimeUtils::SecondsToTicks(1e300), kMaxTicks);
    EXPECT_EQ(TimeUtils::SecondsToTicks(-1e300), std::numeric_limits<std::int64_t>::min());
    // NaN counts as adding nothing, so the instant stays at 5.
    EXPECT_EQ(TimeUtils::AddSeconds(5, std::numeric_limits<double>::quiet_NaN()), 5);
}

TEST(TimeUtilsArithmetic, SecondsAndTicksConvertByTruncation) {
    struct Case {
        std::int64_t ticks;
        float seconds;
    };
    // The result is a float but holds whole seconds: one tick short of two seconds gives 1, and
    // the same span below zero gives -1, not -2.
    for (const Case& c : {Case{19'999'999, 1.0f}, Case{20'000'000, 2.0f}, Case{9'999'999, 0.0f},
                          Case{-19'999'999, -1.0f}, Case{3 * kHour, 10800.0f}}) {
        EXPECT_EQ(TimeUtils::TicksToSeconds(c.ticks), c.seconds) << c.ticks;
    }
    EXPECT_EQ(TimeUtils::SecondsToTicks(1.5), 15'000'000);
    EXPECT_EQ(TimeUtils::SecondsToTicks(-0.00000019), -1);
    EXPECT_EQ(TimeUtils::SecondsToTicks(60.0), kMinute);
}

TEST(TimeUtilsArithmetic, DiffIsEndMinusStartWithSignedComponents) {
    const std::int64_t a = 638'000'000'000'000'000;
    TimeSpan forward = TimeUtils::Diff(a, a + kDay + 2 * kHour + 3 * kMinute + 4 * kSecond);
    EXPECT_EQ(forward.Days(), 1);
    EXPECT_EQ(forward.Hours(), 2);
    EXPECT_EQ(forward.Minutes(), 3);
    EXPECT_EQ(forward.Seconds(), 4);

    // Each component carries the sign, so going back 1 h 2 min 3 s gives -1, -2 and -3. The total
    // is -(62 + 3/60) = -62.05 minutes.
    TimeSpan backward = TimeUtils::Diff(a, a - (kHour + 2 * kMinute + 3 * kSecond));
    EXPECT_LT(backward, TimeSpan::Zero());
    EXPECT_EQ(backward.Ticks(), -(kHour + 2 * kMinute + 3 * kSecond));
    EXPECT_EQ(backward.Days(), 0);
    EXPECT_EQ(backward.Hours(), -1);
    EXPECT_EQ(backward.Minutes(), -2);
    EXPECT_EQ(backward.Seconds(), -3);
    EXPECT_DOUBLE_EQ(backward.TotalMinutes(), -62.05);

    DateTime start(2026, 3, 1, 12, 0, 0);
    DateTime end(2026, 2, 28, 12, 0, 0);
    EXPECT_EQ(TimeUtils::Diff(start, end), TimeSpan(-1, 0, 0, 0));
}

TEST(TimeUtilsArithmetic, InstantsAreTicksSinceTheYearOne) {
    EXPECT_EQ(TimeUtils::ToTicks(DateTime(1, 1, 1)), 0);
    EXPECT_EQ(TimeUtils::Epoch, DateTime(1970, 1, 1));
    // 1970-01-01 lies 719,162 days after 0001-01-01, and that many days of 864,000,000,000 ticks
    // give this number.
    EXPECT_EQ(TimeUtils::Epoch.Ticks(), 621'355'968'000'000'000);
    // 2000-01-01 is 730119 days after 0001-01-01.
    EXPECT_EQ(TimeUtils::ToTicks(DateTime(2000, 1, 1)), 730'119 * kDay);
    DateTime instant = TimeUtils::ToDateTime(730'119 * kDay + 13 * kHour + 5 * kSecond);
    EXPECT_EQ(instant, DateTime(2000, 1, 1, 13, 0, 5));
    EXPECT_EQ(instant.Date(), DateTime(2000, 1, 1));
    EXPECT_EQ(TimeUtils::ToTimeSpan(90 * kSecond), TimeSpan(0, 1, 30));
}

// The local clock's tests set their own zone: three hours east of UTC, no daylight saving.
class TimeUtilsClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text is copied because setenv below may invalidate the pointer. An empty optional
        // records that the variable was not set, and TearDown then removes it instead of setting
        // it to something.
        if (const char* tz = std::getenv("TZ")) {
            savedTz_ = tz;
        }
        // POSIX counts this offset westward, so -3 means three hours ahead of UTC.
        setenv("TZ", "TST-3", 1);
        // Makes the C library read the changed variable; TearDown needs the same call after
        // restoring it.
        tzset();
    }
    void TearDown() override {
        // A clock left frozen would carry over into later tests in the same process.
        eng::Clock::Unfreeze();
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

  private:
    std::optional<std::string> savedTz_;
};

TEST_F(TimeUtilsClockTest, NowTicksIsTheLocalWallClock) {
    eng::Clock::FreezeLocal({2026, 3, 14, 9, 26, 53, 0});
    EXPECT_EQ(TimeUtils::NowTicks(), DateTime(2026, 3, 14, 9, 26, 53).Ticks());
    // 09:26:53 local time is 06:26:53 UTC, so the local count is three hours larger.
    EXPECT_EQ(TimeUtils::NowTicks() - eng::Clock::UtcNowTicks(), 3 * kHour);
}

TEST_F(TimeUtilsClockTest, TodayDateChangesAtLocalMidnight) {
    eng::Clock::FreezeLocal({2026, 3, 14, 23, 59, 59, 0});
    EXPECT_EQ(TimeUtils::TodayDate(), DateTime(2026, 3, 14));
    EXPECT_EQ(TimeUtils::NextDate(), DateTime(2026, 3, 15));

    // It is now midnight local time but 21:00 UTC on 14 March, so a date taken from UTC would not
    // change here.
    eng::Clock::AdvanceSeconds(1);
    EXPECT_EQ(TimeUtils::TodayDate(), DateTime(2026, 3, 15));
    EXPECT_EQ(TimeUtils::NextDate(), DateTime(2026, 3, 16));
}

TEST_F(TimeUtilsClockTest, MovingTheClockMovesRemainingTimesAgainstStoredInstants) {
    eng::Clock::FreezeLocal({2026, 3, 14, 10, 0, 0, 0});
    // The stored instant is a plain number that later clock changes do not move; only the current
    // time in the differences below shifts.
    std::int64_t refillAt = TimeUtils::AddMinutes(TimeUtils::NowTicks(), 10);
    EXPECT_EQ(TimeUtils::Diff(TimeUtils::NowTicks(), refillAt), TimeSpan(0, 10, 0));

    eng::Clock::AdvanceSeconds(4 * 60);
    EXPECT_EQ(TimeUtils::Diff(TimeUtils::NowTicks(), refillAt), TimeSpan(0, 6, 0));

    eng::Clock::AdvanceSeconds(-60 * 60);  // the device clock set back an hour
    // The clock went from 10:04 back to 09:04 while the refill stays at 10:10, so the wait grows
    // to 66 minutes and is not capped at the original ten.
    EXPECT_EQ(TimeUtils::Diff(TimeUtils::NowTicks(), refillAt), TimeSpan(0, 66, 0));
}

}  // namespace
}  // namespace kyv
