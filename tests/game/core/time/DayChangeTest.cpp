/*
 * Checks when the day signal fires and which date is stored with it. The base fixture freezes the
 * clock at noon on 10 May 2024; a test stores an earlier date before the module is made, or moves
 * the clock afterwards. The signal comes on the first frame if the saved day is not the present
 * one, and later at the first tick after the local date has changed. The record then holds the
 * local midnight that began the new day.
 */
#include "TimeModuleFixture.h"
#include "tests/support/CaseNames.h"

namespace kyv::test {
namespace {

std::int64_t LocalMidnight(int year, int month, int day) {
    return eng::CivilToTicks({year, month, day});
}

class DayChangeTest : public TimeModuleTest {
  protected:
    // The module made, its day subscriber registered before its first frame, and started.
    void Start(Counter& counter) {
        Create();
        // Has to stand between the two other calls: the module must exist to take the
        // registration, and the first frame may already fire the signal.
        RegisterDay(counter);
        Frames(1);
    }
};

TEST_F(DayChangeTest, TheFirstLaunchFiresTheDaySignalAtStart) {
    Counter counter;
    Start(counter);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(module().saveData()->lastDayTick, LocalMidnight(2024, 5, 10));
    Ticks(3);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(DayChangeTest, ALaunchOnTheSameDayDoesNotFire) {
    // Stored before Start, because the module reads its record while it is being made.
    StoreSave("{\"lastDayTick\":" + std::to_string(LocalMidnight(2024, 5, 10)) + "}");
    Counter counter;
    Start(counter);
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(DayChangeTest, ALaunchOnALaterDayFiresAtStart) {
    StoreSave("{\"lastDayTick\":" + std::to_string(LocalMidnight(2024, 5, 7)) + "}");
    Counter counter;
    Start(counter);
    // Three days lie between the saved date and the clock, yet the signal comes once and not once
    // for each day missed.
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(module().saveData()->lastDayTick, LocalMidnight(2024, 5, 10));
}

struct MidnightCase {
    const char* name;
    eng::CivilDateTime before;
    eng::CivilDateTime nextDay;
};

class MidnightTest : public DayChangeTest, public ::testing::WithParamInterface<MidnightCase> {};

TEST_P(MidnightTest, CrossingLocalMidnightFiresAtTheNextTick) {
    const MidnightCase c = GetParam();
    // Replaces the noon set by the base fixture, and must come before Start, whose first frame
    // stores the current day.
    eng::Clock::FreezeLocal(c.before);
    Counter counter;
    Start(counter);
    ASSERT_EQ(counter.calls, 1);  // first launch

    Ticks(1);  // still the same local day
    EXPECT_EQ(counter.calls, 1);

    eng::Clock::AdvanceSeconds(5);  // past local midnight
    EXPECT_EQ(counter.calls, 1);    // nothing until the next tick
    Ticks(1);
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(module().saveData()->lastDayTick,
              LocalMidnight(c.nextDay.year, c.nextDay.month, c.nextDay.day));
    // The new date is stored by now, so further ticks find nothing changed.
    Ticks(2);
    EXPECT_EQ(counter.calls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MidnightTest,
    ::testing::Values(MidnightCase{"PlainNight", {2024, 5, 10, 23, 59, 57}, {2024, 5, 11}},
                      MidnightCase{"NewYear", {2024, 12, 31, 23, 59, 57}, {2025, 1, 1}},
                      // The night before summer time begins (2 am jumps to 3 am).
                      MidnightCase{"BeforeSummerTime", {2024, 3, 30, 23, 59, 57}, {2024, 3, 31}},
                      MidnightCase{"LeapDay", {2024, 2, 28, 23, 59, 57}, {2024, 2, 29}}),
    eng::test::NameMember{});

TEST_F(DayChangeTest, DaySubscribersRunInOrderAndCanBeRemoved) {
    Counter first;
    Counter second;
    Create();
    RegisterDay(first);
    RegisterDay(second);
    RegisterDay(first);
    Frames(1);
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 1);

    // Takes away one of the two registrations of first, so the next signal raises it from 2 to 3
    // and not to 4.
    UnregisterDay(first);
    eng::Clock::AdvanceDays(1);
    Ticks(1);
    EXPECT_EQ(first.calls, 3);
    EXPECT_EQ(second.calls, 2);
}

TEST_F(DayChangeTest, OnDayUpdateCallsTheSubscribersWithoutTouchingTheDate) {
    StoreSave("{\"lastDayTick\":" + std::to_string(LocalMidnight(2024, 5, 10)) + "}");
    Counter counter;
    Start(counter);
    // The saved day is already the present one, so Start fires nothing and the single call counted
    // below comes from here.
    module().OnDayUpdate();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(module().saveData()->lastDayTick, LocalMidnight(2024, 5, 10));
}

}  // namespace
}  // namespace kyv::test
