/*
 * Checks how daily missions count progress, take claims and reset at a fixed local hour, with the
 * clock frozen so that the tests decide what day it is. Each launch builds a new service over the
 * same store, which makes a relaunch stand for closing the game and opening it later. Progress
 * crosses a relaunch through SaveData, so the save has to come before the next service is built.
 */
#include "game/features/missions/DailyMissionModule.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "tests/game/persistence/PersistenceTestSupport.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

// The local hour at which a mission day begins: 03:30 still belongs to the day before, 04:00 to
// the new one.
constexpr int kChangeHour = 4;

// The mission service over the game's own data service, on a store of the test's own; each
// launch is a new service over the store as the last one left it.
class DailyMissionTest : public ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        // The clock is frozen before the service exists, so its first reset time follows from this
        // moment. 09:00 is past the change hour, which puts the first reset at 04:00 on 2 March.
        At({2025, 3, 1, 9, 0, 0});
        Launch();
    }
    void TearDown() override {
        // The service goes before the clock is released, so it never runs on real time. The frozen
        // clock is shared by the process and would carry over into later tests if it were left
        // frozen.
        missions.reset();
        eng::Clock::Unfreeze();
        ProcessStateTest::TearDown();
    }
    static void At(eng::CivilDateTime local) { eng::Clock::FreezeLocal(local); }
    void Launch() {
        missions = std::make_unique<DailyMissionModule>("missions", "missions_day", kChangeHour,
                                                        fixture.services().DataNormal());
        // Each row holds the key, the target, whether it can be skipped, the reward and the skip
        // cost: "merge" needs 10, pays 50 and can be skipped for 5.
        missions->SetConfig({{"merge", 10, true, 50, 5}, {"tap", 3, false, 20, 0}});
    }
    // The game closes (saving) and starts again at `local`.
    void RelaunchAt(eng::CivilDateTime local) {
        missions->SaveData();
        // The old service is destroyed before the clock moves, so any reset seen later is the work
        // of the new one.
        missions.reset();
        At(local);
        Launch();
    }

    // Declared before the service that uses its data service, so it is destroyed after it.
    KYV::test::ServicesFixture fixture;
    std::unique_ptr<DailyMissionModule> missions;
};

TEST_F(DailyMissionTest, ProgressIsKeptWithinTheDayAndClaimedOnce) {
    missions->AddValue("merge", 4);
    // The sum of 11 passes the target of 10 and is kept as it is, not cut to the target.
    missions->AddValue("merge", 7);
    EXPECT_EQ(missions->GetValue("merge"), 11);
    EXPECT_TRUE(missions->IsProgressDone("merge"));
    EXPECT_TRUE(missions->IsRewardUnClaim("merge"));
    missions->ClaimReward("merge");
    EXPECT_TRUE(missions->IsClaimedReward("merge"));
    EXPECT_FALSE(missions->IsRewardUnClaim("merge"));
    EXPECT_FALSE(missions->IsProgressDone("tap"));
    EXPECT_EQ(missions->GetReward("merge"), 50);
    EXPECT_EQ(missions->GetSkipCost("merge"), 5);
    EXPECT_TRUE(missions->IsCanSkip("merge"));
    EXPECT_FALSE(missions->IsCanSkip("tap"));

    RelaunchAt({2025, 3, 1, 22, 0, 0});
    EXPECT_EQ(missions->GetValue("merge"), 11) << "the same day keeps the progress";
    EXPECT_TRUE(missions->IsClaimedReward("merge"));
}

TEST_F(DailyMissionTest, SetValueIfHigherKeepsTheBestValue) {
    missions->SetValue("tap", 2);
    // A lower value and an equal one both leave the record alone.
    for (int lower : {1, 2}) {
        missions->SetValueIfHigher("tap", lower);
        EXPECT_EQ(missions->GetValue("tap"), 2) << lower;
    }
    missions->SetValueIfHigher("tap", 5);
    EXPECT_EQ(missions->GetValue("tap"), 5);
}

// The game is closed over the change hour: the next launch still sees the new day, since
// the reset time was written with the first map.
TEST_F(DailyMissionTest, MissionsResetFromTheChangeHourOfANewDayAlsoAfterTheGameWasClosed) {
    missions->AddValue("merge", 6);
    // The claim is accepted with "tap" at 0 of 3. The test needs a claimed flag next to a progress
    // value, to see that a reset clears both.
    missions->ClaimReward("tap");
    RelaunchAt({2025, 3, 2, 3, 30, 0});
    EXPECT_EQ(missions->GetValue("merge"), 6) << "before the change hour yesterday's stay";
    EXPECT_TRUE(missions->IsClaimedReward("tap"));

    RelaunchAt({2025, 3, 2, 4, 0, 0});
    EXPECT_EQ(missions->GetValue("merge"), 0);
    EXPECT_FALSE(missions->IsClaimedReward("tap"));
    missions->AddValue("merge", 2);
    RelaunchAt({2025, 3, 2, 23, 0, 0});
    EXPECT_EQ(missions->GetValue("merge"), 2) << "one reset per day";

    // While running: the first operation past the hour resets.
    At({2025, 3, 3, 4, 0, 1});
    EXPECT_EQ(missions->GetValue("merge"), 0);
}

TEST_F(DailyMissionTest, ADayOneYearLaterIsANewDay) {
    // The relaunch falls on the same month, day and hour one year on, so a comparison that left
    // out the year would keep the 3.
    missions->AddValue("merge", 3);
    RelaunchAt({2026, 3, 1, 9, 0, 0});
    EXPECT_EQ(missions->GetValue("merge"), 0);
}

TEST_F(DailyMissionTest, AKeyTheStoredMapLacksGetsAFreshRecord) {
    missions->AddValue("merge", 1);
    missions->SaveData();
    // The new service is built while the old one still exists, so the save above must already have
    // happened. The stored map knows "merge" and "tap"; the new configuration drops "tap" and adds
    // "stars".
    missions = std::make_unique<DailyMissionModule>("missions", "missions_day", kChangeHour,
                                                    fixture.services().DataNormal());
    missions->SetConfig({{"merge", 10, true, 50, 5}, {"stars", 2, false, 10, 0}});
    EXPECT_EQ(missions->GetValue("stars"), 0);
    missions->AddValue("stars", 2);
    EXPECT_TRUE(missions->IsProgressDone("stars"));
    EXPECT_EQ(missions->GetValue("unknown"), 0);
    EXPECT_FALSE(missions->IsProgressDone("unknown")) << "no definition, nothing to finish";
    EXPECT_EQ(missions->GetValue("merge"), 1);
}

TEST_F(DailyMissionTest, SecondsRemainUntilTheNextFourOClock) {
    // At 04:00 sharp the wait is a full day, 86400 seconds, and not 0. At 23:59:59 it is 1 second
    // to midnight plus 4 hours, 14401; at 12:30 it is 15.5 hours, 55800.
    const struct {
        eng::CivilDateTime at;
        std::uint32_t seconds;
    } cases[] = {{{2025, 3, 1, 3, 0, 0}, 3600},
                 {{2025, 3, 1, 4, 0, 0}, 86400},
                 {{2025, 3, 1, 23, 59, 59}, 14401},
                 {{2025, 3, 1, 12, 30, 0}, 55800}};
    for (const auto& c : cases) {
        At(c.at);
        EXPECT_EQ(missions->GetSecondsRemainTime(), c.seconds) << c.at.hour << ":" << c.at.minute;
    }
}

}  // namespace
}  // namespace kyv::test
