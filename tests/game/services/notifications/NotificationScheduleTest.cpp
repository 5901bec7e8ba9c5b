/*
 * Checks the wait until a given clock hour, the set of notifications built from it and the reading
 * of their texts from JSON. Most times are tick counts on one fixed day passed in directly, so
 * those tests need no clock; one test freezes the local clock to check the overload that reads it.
 * The built set takes its morning and evening delays from the same kind of wait and its messages
 * from the text lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "game/services/notifications/NotificationData.h"
#include "game/services/notifications/NotificationSchedule.h"

namespace kyv_modules {
namespace {

using kyv::TimeSpan;

std::int64_t At(int hour, int minute, int second) {
    return eng::CivilToTicks({2025, 3, 1, hour, minute, second});
}

// One wait to compute: from the moment now to the next full hour given. The flag matters only when
// now is exactly that hour.
struct UntilCase {
    const char* name;
    std::int64_t now;
    int hour;
    bool exactAsNextDay;
    TimeSpan expected;
};

TEST(UntilNextLocalTest, TheNextOccurrenceOfAClockTimeIsAtMostOneDayAway) {
    // From 21:30 to 08:00 is 2 h 30 min to midnight plus 8 h, so 10 h 30 min. At exactly 08:00 the
    // flag chooses between a full day and zero, and one tick later the wait is a day less one
    // tick.
    const UntilCase cases[] = {
        {"07:59 to 08:00", At(7, 59, 0), 8, true, TimeSpan(0, 1, 0)},
        {"07:59 to 21:00", At(7, 59, 0), 21, true, TimeSpan(13, 1, 0)},
        {"08:00 exactly, next day", At(8, 0, 0), 8, true, TimeSpan(24, 0, 0)},
        {"08:00 exactly, now", At(8, 0, 0), 8, false, TimeSpan::Zero()},
        {"21:30 to 21:00", At(21, 30, 0), 21, true, TimeSpan(23, 30, 0)},
        {"21:30 to 08:00", At(21, 30, 0), 8, true, TimeSpan(10, 30, 0)},
        {"one tick past 08:00", At(8, 0, 0) + 1, 8, true, TimeSpan(eng::kTicksPerDay - 1)},
        {"midnight to 08:00", At(0, 0, 0), 8, true, TimeSpan(8, 0, 0)},
        {"23:59:59 to 08:00", At(23, 59, 59), 8, true, TimeSpan(8, 0, 1)},
    };
    for (const UntilCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeSpan span =
            NotificationSchedule::UntilNextLocal(c.now, c.hour, 0, c.exactAsNextDay);
        EXPECT_EQ(span, c.expected);
        // The bound includes 24 h itself, which the exact hit counted as the next day reaches.
        EXPECT_LE(span, TimeSpan(24, 0, 0));
    }
}

TEST(UntilNextLocalTest, ReadsTheGamesLocalClock) {
    eng::Clock::FreezeLocal({2025, 3, 1, 7, 59, 0});
    EXPECT_EQ(NotificationSchedule::UntilNextLocal(8, 0, true), TimeSpan(0, 1, 0));
    // No fixture cleans up here, and the frozen clock would carry over into later tests.
    eng::Clock::Unfreeze();
}

class NotificationSetTest : public ::testing::Test {
  protected:
    // With one text in each list a random pick is predictable and also shows which list it came
    // from.
    NotificationSetTest() {
        texts.listMgs = {"energy"};
        texts.listMgs8AM = {"morning"};
        texts.listMgs9PM = {"evening"};
    }
    NotificationData texts;
};

TEST_F(NotificationSetTest, TestEnergyMorningAndEveningInThatOrderEachWithItsOwnTexts) {
    NotificationSchedule::Inputs inputs;
    inputs.title = "Merge Jar";
    inputs.nowLocalTicks = At(21, 30, 0);
    // Both optional entries are switched on: the test one after 10 s and the energy one after 1 h
    // 2 min. They draw on the same list of texts.
    inputs.testDelaySeconds = 10;
    inputs.energyFull = TimeSpan(1, 2, 0);
    const auto set = NotificationSchedule::Build(inputs, texts);
    ASSERT_EQ(set.size(), 4u);
    EXPECT_EQ(set[0], (ScheduledNotification{"Merge Jar", "energy", TimeSpan(0, 0, 10)}));
    EXPECT_EQ(set[1], (ScheduledNotification{"Merge Jar", "energy", TimeSpan(1, 2, 0)}));
    EXPECT_EQ(set[2], (ScheduledNotification{"Merge Jar", "morning", TimeSpan(10, 30, 0)}));
    EXPECT_EQ(set[3], (ScheduledNotification{"Merge Jar", "evening", TimeSpan(23, 30, 0)}));
}

TEST_F(NotificationSetTest, WithoutATestDelayOrEnergyToRemindOfOnlyTheFixedTimesRemain) {
    // Test delay and energy time keep their defaults, which leave those two entries out instead of
    // scheduling them at zero.
    NotificationSchedule::Inputs inputs;
    inputs.nowLocalTicks = At(7, 59, 0);
    const auto set = NotificationSchedule::Build(inputs, texts);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].delay, TimeSpan(0, 1, 0));
    EXPECT_EQ(set[1].delay, TimeSpan(13, 1, 0));
}

TEST(NotificationDataTest, ReadsItsListsAndToleratesWhatItCannotUse) {
    auto data = NotificationData::FromJsonText(
        R"({"listMgs":["a",3,"b"],"listMgs8AM":"not a list","listInfo":[{"message":"m","time":2,"timeType":1}]})");
    ASSERT_NE(data, nullptr);
    // Damage is handled piece by piece: the number 3 is dropped while its neighbours stay, and a
    // string in place of a list reads as an empty list.
    EXPECT_EQ(data->listMgs, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(data->listMgs8AM.empty());
    // Picking from an empty list gives an empty text rather than failing.
    EXPECT_EQ(data->RandomMessage8AM(), "");
    ASSERT_EQ(data->listInfo.size(), 1u);
    EXPECT_EQ(data->listInfo[0].timeType, NotificationTimeType::Hour);
    // Valid JSON whose top level is no object is refused as a whole, just like text that does not
    // parse.
    EXPECT_EQ(NotificationData::FromJsonText("[1,2]"), nullptr);
    EXPECT_EQ(NotificationData::FromJsonText("{broken"), nullptr);
}

TEST(NotificationDataTest, TheShippedTextsFillEveryList) {
    auto data = NotificationData::LoadBuiltIn();
    ASSERT_NE(data, nullptr);
    // An empty list would go unnoticed at load time and later yield blank messages.
    EXPECT_FALSE(data->listMgs.empty());
    EXPECT_FALSE(data->listMgs8AM.empty());
    EXPECT_FALSE(data->listMgs9PM.empty());
}

}  // namespace
}  // namespace kyv_modules
