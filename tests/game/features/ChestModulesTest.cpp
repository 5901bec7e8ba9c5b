/*
 * Drives two reward tracks, one filled by level wins and one by stars for time left, through the
 * same events the game raises. Launch builds the modules from config objects the fixture holds, so
 * a test edits those objects first and then launches or relaunches. For the level chest a win adds
 * progress and the home screen event does the claiming, which is why the tests raise the two
 * separately and look at gems and saved progress after each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/events/list/LevelChestEvents.h"
#include "game/core/events/list/StarChestEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/features/chests/ChestModules.h"
#include "tests/game/features/FeaturesFixture.h"

namespace kyv::test {
namespace {

using LevelChest = EventList::LevelChest;

// One row of the level track: its number counted from 1, the wins it needs, and a single gem
// reward.
LevelChestRewardData LevelRow(int index, int target, int gems) {
    return {index, target, {FeaturesTest::GemsReward(gems)}};
}

// The wallet and the chest tracks as the module provider makes them when their flags are on.
class ChestTest : public FeaturesTest {
  protected:
    void Launch() override {
        time_ = &Make<TimeModule>(TimeModule::kTypeName);
        wallet_ = &Make<CurrencyModule>(CurrencyModule::kTypeName);
        Make<LevelChestModule, LevelChestModuleConfig>(LevelChestModule::kTypeName, levelConfig);
        Make<StarChestModule, StarChestModuleConfig>(StarChestModule::kTypeName, starConfig);
        app().RunFrame(kFrame);
        // The modules are looked up after a frame has run, not kept from Make, so a chest whose
        // configuration was refused comes out as null. Tests that launch with changed rows rely on
        // that.
        level_ = ModuleProvider::Get<LevelChestModule>();
        star_ = ModuleProvider::Get<StarChestModule>();
    }
    static void ShowHome() {
        EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_SCREEN_HOME_SHOW);
    }
    static void WinLevel() { EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::LEVEL_WIN); }

    // Five rows of 10 wins, paying 10, 20, ... gems, looping back to the third.
    std::shared_ptr<LevelChestModuleConfig> levelConfig = [] {
        auto made = std::make_shared<LevelChestModuleConfig>();
        // The loop start is a row number, not an array position: 3 means rows 3, 4 and 5 repeat.
        made->loopIndexStart = 3;
        for (int i = 1; i <= 5; ++i) {
            made->listRewards.push_back(LevelRow(i, 10, 10 * i));
        }
        return made;
    }();
    std::shared_ptr<StarChestModuleConfig> starConfig = [] {
        auto made = std::make_shared<StarChestModuleConfig>();
        // A single row needing 20 stars. The time thresholds are left at their defaults, which the
        // star test pins down.
        made->listRewards = {{1, 20, {FeaturesTest::GemsReward(5)}}};
        return made;
    }();
    LevelChestModule* level_ = nullptr;
    StarChestModule* star_ = nullptr;
};

TEST_F(ChestTest, TheTrackLoopsBackToItsLoopRowAfterTheLast) {
    Launch();
    ASSERT_NE(level_, nullptr);
    // Past row 5 the index wraps within the three loop rows: 8 gives 3 + (8 - 3) % 3 = 5, and 10
    // gives 3 + (10 - 3) % 3 = 4.
    const int expected[] = {1, 2, 3, 4, 5, 3, 4, 5, 3, 4};
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(level_->GetLoopedIndex(i), expected[i - 1]) << i;
        EXPECT_EQ(level_->GetRewardFromIndex(i)->index, expected[i - 1]);
    }
}

TEST_F(ChestTest, AnExistingPlayerStartsPartWayFromTheLevelsAlreadyCompleted) {
    struct Case {
        int playerLevel;
        int lastClaimed;
        int progress;
    };
    // A player at level n has completed n - 1 levels, which are spent on rows of 10. Level 25
    // means 24 wins: two rows passed and 4 left over. Level 71 means 70 wins, so the claimed index
    // is 7; it keeps counting beyond the five rows and is not wrapped.
    for (const Case& c :
         {Case{1, 0, 0}, Case{10, 0, 9}, Case{11, 1, 0}, Case{25, 2, 4}, Case{71, 7, 0}}) {
        SCOPED_TRACE(c.playerLevel);
        // The player level has to be in place before the chest starts, because the starting row is
        // worked out from it during the launch.
        Relaunch([&] {
            Store(LevelChestSaveData::kKey, "");  // a player new to the chest
            Player().level = c.playerLevel;
        });
        EXPECT_EQ(level_->saveData().lastClaimedIndex, c.lastClaimed);
        EXPECT_EQ(level_->saveData().currentProgress, c.progress);
        EXPECT_EQ(Gems(), 0) << "rows passed over grant nothing";
    }
}

TEST_F(ChestTest, AHomeShowingOpensOneReachedRowAndStartsTheNextFromNothing) {
    // Listening begins before Launch, so the check for no updates covers the start of the game as
    // well as the wins.
    Heard<LevelChest::UpdateLevelChestData> updates(LevelChest::UPDATE_LEVEL_CHEST);
    Launch();
    for (int i = 0; i < 12; ++i) {
        WinLevel();
    }
    EXPECT_EQ(Gems(), 0) << "wins during play open nothing";
    EXPECT_TRUE(updates.payloads.empty());
    ShowHome();
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(level_->saveData().currentProgress, 0) << "the two extra wins are dropped";
    EXPECT_EQ(level_->saveData().lastClaimedIndex, 1);
    // One home showing raises two updates: the first with the progress as it stood, 12 of 10 and
    // not capped at the target, the second with the next row at 0 after the claim.
    ASSERT_EQ(updates.payloads.size(), 2u);
    EXPECT_EQ(updates.payloads[0].current, 12);
    EXPECT_EQ(updates.payloads[0].target, 10);
    EXPECT_EQ(updates.payloads[1].current, 0);
    EXPECT_EQ(updates.payloads[1].target, 10);
    ShowHome();
    EXPECT_EQ(Gems(), 10) << "one claim per reached row";

    // The debug row jumps to a row and opens it at once; the record survives a restart.
    std::vector<CheatRow> rows =
        level_->CheatRows("Add Level Chest Progress", "Set Level Chest Index");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].label, "Set Level Chest Index");
    rows[1].apply(5);
    // The 10 gems from row 1 plus 50 from row 5; rows 2 to 4 are jumped over without paying.
    EXPECT_EQ(Gems(), 60);
    EXPECT_EQ(level_->saveData().lastClaimedIndex, 5);
    rows[0].apply(10);  // row 6 is row 3 of the loop
    // Ten more progress meets the target of row 6, which pays the 30 gems of row 3: 60 + 30 = 90.
    // The debug row claims without a home showing.
    EXPECT_EQ(Gems(), 90);
    Relaunch();
    EXPECT_EQ(level_->saveData().lastClaimedIndex, 6);
    EXPECT_EQ(level_->saveData().currentProgress, 0);
}

TEST_F(ChestTest, BelowTheUnlockLevelWinsCountButNothingIsRaisedOrGranted) {
    levelConfig->unlockLevel = 5;
    Heard<LevelChest::UpdateLevelChestData> updates(LevelChest::UPDATE_LEVEL_CHEST);
    Launch();
    // The level is changed while the chest is running, here and again below, so the unlock check
    // has to use the current level and not one remembered from the start.
    Player().level = 3;
    for (int i = 0; i < 10; ++i) {
        WinLevel();
    }
    ShowHome();
    EXPECT_TRUE(updates.payloads.empty());
    EXPECT_EQ(level_->saveData().currentProgress, 10);
    // The unlock level itself counts as unlocked. The ten wins made while locked were saved, so
    // the first home showing at level 5 pays row 1 with no further win.
    Player().level = 5;
    ShowHome();
    EXPECT_EQ(Gems(), 10);
}

TEST_F(ChestTest, StarsFollowTheThresholdsOnTheShareOfTimeLeft) {
    Launch();
    ASSERT_NE(star_, nullptr);
    struct Case {
        float share;
        int stars;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each threshold is an inclusive lower bound: 0 earns the first star, 0.25 the second and 0.6
    // the third, so 0.59 still gives two. A negative share earns none, and neither does NaN, which
    // compares false with any number.
    for (const Case& c : {Case{-0.1f, 0}, Case{0.0f, 1}, Case{0.2f, 1}, Case{0.25f, 2},
                          Case{0.59f, 2}, Case{0.6f, 3}, Case{1.0f, 3}, Case{nan, 0}}) {
        EXPECT_EQ(star_->GetStarsFromPercentage(c.share), c.stars) << c.share;
    }
    Heard<int> stars(EventList::StarChest::UPDATE_LEVEL_WIN_STARS);
    // A share of 0.7 is above the third threshold, so one win adds 3 to the saved progress and
    // announces 3 once.
    EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::BEFORE_LEVEL_WIN,
                                EventList::GamePlay::BeforeLevelWinData(0.7f));
    EXPECT_EQ(star_->saveData().currentProgress, 3);
    ASSERT_EQ(stars.payloads.size(), 1u);
    EXPECT_EQ(stars.payloads[0], 3);

    // The most stars a level can give is the number of thresholds, so a list with one entry caps
    // even a share of 0.9 at one star.
    starConfig->listTimePercentage = {0.5f};
    Relaunch();
    EXPECT_EQ(star_->GetMaxStars(), 1);
    EXPECT_EQ(star_->GetStarsFromPercentage(0.9f), 1);
    EXPECT_EQ(star_->GetStarsFromPercentage(0.4f), 0);
}

TEST_F(ChestTest, RowsThatWouldLoopForEverOrLeadNowhereAreRefusedAndTheChestStaysOff) {
    struct Case {
        const char* problem;
        std::vector<LevelChestRewardData> rows;
        int loopIndexStart;
    };
    // The problem text is matched inside the logged message, so it must agree with the module's
    // wording to the letter. Rows must be numbered 1, 2, 3 and so on, have a target above 0, and
    // contain the row the loop starts from.
    const Case cases[] = {
        {"no rows", {}, 1},
        {"row 2 has target 0", {LevelRow(1, 10, 1), LevelRow(2, 0, 1)}, 1},
        {"loop start 0 is not a row of 1..1", {LevelRow(1, 10, 1)}, 0},
        {"loop start 3 is not a row of 1..2", {LevelRow(1, 10, 1), LevelRow(2, 10, 1)}, 3},
        {"row 2 is numbered 3", {LevelRow(1, 10, 1), LevelRow(3, 10, 1)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        // Made before Relaunch, because the refusal is logged while the chest starts, and made
        // anew for each case so an earlier message cannot satisfy a later one.
        eng::LogCapture logs;
        levelConfig->listRewards = c.rows;
        levelConfig->loopIndexStart = c.loopIndexStart;
        Relaunch();
        EXPECT_EQ(level_, nullptr);
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                                  std::string("LevelChestModule: configuration refused (") +
                                      c.problem + "), the chest stays off"));
        EXPECT_NE(star_, nullptr) << "the other track runs";
        ShowHome();  // nothing left to loop
    }
}

}  // namespace
}  // namespace kyv::test
