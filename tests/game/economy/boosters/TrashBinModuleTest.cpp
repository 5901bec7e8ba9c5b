/*
 * Checks two time spans of the trash bin against a frozen clock: the cooldown after a theme box is
 * removed, and an upgrade that lasts some minutes or has no end. Upgrades arrive as claimed
 * "TrashBin" rewards, whose reward type picks the timed or the infinite kind. Tests then move time
 * on, by a jump or by played seconds, and read the save record, the remaining times and two event
 * streams, one for changes of the upgrade's state and one for its countdown ticks.
 */
#include <gtest/gtest.h>

#include "BoostersFixture.h"
#include "game/economy/rewards/RewardUtils.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FrozenTestClock.h"

namespace kyv::test {
namespace {

using TrashEvents = EventList::TrashBin;

class TrashBinTest : public BoostersTest {
  protected:
    void SetUp() override {
        // Every moment these tests compare against is the test start, not the machine's time.
        eng::test::FreezeTestClock();
        BoostersTest::SetUp();
        updates.Listen();
        timers.Listen();
    }
    // The reward's amount carries the minutes for a timed grant; an infinite grant passes 0 and
    // still lasts.
    void ClaimUpgrade(RewardTypes type, int minutes) {
        RewardUtils::ClaimReward(RewardData("TrashBin", type, minutes), "shop", false);
    }
    TrashBinSaveData& save() { return *trash_->Save(); }
    // Empty when there is nothing to count down, which covers both an upgrade that is off and an
    // infinite one.
    std::optional<TimeSpan> UpgradeCountdown() {
        return Countdown(trash_->TrashUpgradeCountdown());
    }

    Heard<TrashEvents::TrashUpgradeUpdateData> updates{TrashEvents::ON_TRASH_UPGRADE_UPDATED};
    Heard<TrashEvents::TrashUpgradeTimerUpdateData> timers{
        TrashEvents::ON_TRASH_UPGRADE_TIMER_UPDATED};
};

TEST_F(TrashBinTest, ANewRecordHasNoCooldownAndNoUpgrade) {
    LaunchBoosters();
    // The remaining time is not clamped at zero, so a finished cooldown may be negative and the
    // check has to be "at or below".
    EXPECT_LE(trash_->GetRemoveThemeBoxRemainingTime(), TimeSpan::Zero());
    EXPECT_FALSE(trash_->IsTrashBinUpgradeUsable());
    EXPECT_FALSE(UpgradeCountdown().has_value());
    EXPECT_EQ(trash_->GetSaveData()->GetValue(),
              "{\"isInit\":true,\"isUnlockTrashUpgrade\":false,\"isTrashUpgrade\":false,"
              "\"trashUpgradeDuration\":0,\"lastActiveTrashUpgradeTick\":0,"
              "\"lastDeleteBoxTime\":0,\"Key\":\"_KYV.TrashBinModule\"}");
    // Set after the launch and still effective, so the flag is read at the time of the question
    // rather than stored at start.
    game->isHaveTrashBinUpgrade = true;
    EXPECT_TRUE(trash_->IsTrashBinUpgradeUsable()) << "the feature flag alone allows it";
}

// Each row follows hoursConfigured * 60 - minutesAfterRemoval = remainingMinutes, for example 12 *
// 60 - 719 = 1.
struct CooldownCase {
    int hoursConfigured;
    double minutesAfterRemoval;
    double remainingMinutes;  // at or below zero: no cooldown
};

class TrashCooldownTest : public TrashBinTest,
                          public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(TrashCooldownTest, TheCooldownRunsTheConfiguredHoursFromTheLastRemoval) {
    const CooldownCase c = GetParam();
    trashConfig->TimeWaitRemoveTheme = c.hoursConfigured;
    LaunchBoosters();
    trash_->OnRemoveThemeBox();
    // Exact equality holds only because the clock stands still between the removal and this
    // reading.
    EXPECT_EQ(save().lastDeleteBoxTime, TimeUtils::NowTicks());
    Advance(Minutes(c.minutesAfterRemoval));
    EXPECT_NEAR(trash_->GetRemoveThemeBoxRemainingTime().TotalMinutes(), c.remainingMinutes, 1e-6);
}

// The 12-hour rows sit just before, at and past the end (719, 720 and 800 minutes); the last row
// shows that zero hours means no cooldown at all.
INSTANTIATE_TEST_SUITE_P(Cooldown, TrashCooldownTest,
                         ::testing::Values(CooldownCase{12, 0, 720}, CooldownCase{12, 719, 1},
                                           CooldownCase{12, 720, 0}, CooldownCase{12, 800, -80},
                                           CooldownCase{1, 30, 30}, CooldownCase{0, 0, 0}),
                         [](const ::testing::TestParamInfo<CooldownCase>& info) {
                             // Test names must be unique within the suite, which holds while no
                             // two rows share both hours and minutes.
                             return std::to_string(info.param.hoursConfigured) + "HoursThen" +
                                    eng::test::NamePart(info.param.minutesAfterRemoval) + "Minutes";
                         });

TEST_F(TrashBinTest, TheCheatRowsSetTheCooldownEndAndAPeriodThatIsNotSwitchedOn) {
    LaunchBoosters();
    // The input is the time left from now, whatever number of hours is configured.
    ASSERT_TRUE(cheats_->Run("Set ThemeRemoveTime Seconds", 30));
    EXPECT_NEAR(trash_->GetRemoveThemeBoxRemainingTime().TotalSeconds(), 30.0, 1e-6);
    EXPECT_EQ(cheats_->DefaultInput("Set TrashUpgrade Minutes"), 1);
    ASSERT_TRUE(cheats_->Run("Set TrashUpgrade Minutes", 5));
    EXPECT_EQ(save().trashUpgradeDuration, 5);
    EXPECT_FALSE(save().isTrashUpgrade);
    EXPECT_FALSE(UpgradeCountdown().has_value()) << "an upgrade that is off counts nothing";
}

TEST_F(TrashBinTest, ASecondTimedGrantExtendsTheUpgradeFromItsFirstStart) {
    LaunchBoosters();
    const std::int64_t start = TimeUtils::NowTicks();
    ClaimUpgrade(RewardTypes::Time, 60);
    ASSERT_EQ(updates.payloads.size(), 1u);
    EXPECT_TRUE(updates.payloads[0].isTrashUpgrade);
    EXPECT_TRUE(updates.payloads[0].isUnlock);
    Advance(Minutes(20));
    // Lengths add up while the start stays: 60 + 30 = 90 minutes from the first grant, less the 20
    // already gone, leaves 70.
    ClaimUpgrade(RewardTypes::Time, 30);
    EXPECT_EQ(updates.payloads.size(), 1u) << "already on: no second switch";
    EXPECT_EQ(save().lastActiveTrashUpgradeTick, start);
    EXPECT_EQ(save().trashUpgradeDuration, 90);
    EXPECT_EQ(*UpgradeCountdown(), Minutes(70));
    EXPECT_TRUE(trash_->IsCountdownTrashUpgrade());
}

TEST_F(TrashBinTest, ATimedUpgradeTicksEverySecondAndSwitchesOffAtItsEnd) {
    LaunchBoosters();
    ClaimUpgrade(RewardTypes::Time, 1);
    // One tick for each played second, so the third carries 60 - 3 = 57 seconds.
    PlaySeconds(3);
    ASSERT_EQ(timers.payloads.size(), 3u);
    EXPECT_TRUE(timers.payloads.back().isTrashUpgrade);
    EXPECT_NEAR(timers.payloads.back().remainingTime.TotalSeconds(), 57.0, 1e-6);
    // 3 + 57 completes the minute exactly, so the switch-off has to happen on the last second and
    // not one tick later.
    PlaySeconds(57);
    EXPECT_FALSE(save().isTrashUpgrade);
    EXPECT_EQ(save().trashUpgradeDuration, 0);
    EXPECT_FALSE(updates.payloads.back().isTrashUpgrade);
    EXPECT_FALSE(UpgradeCountdown().has_value());
}

TEST_F(TrashBinTest, AnUpgradeThatRanOutWhileAwayIsSwitchedOffOnReturnOrAtStart) {
    LaunchBoosters();
    ClaimUpgrade(RewardTypes::Time, 30);
    Advance(Minutes(31));
    // The 30 minutes ran out one minute before this restart, so loading has to notice it; the
    // listener is attached again to hear that switch-off.
    Restart([this] { updates.Listen(); });
    EXPECT_FALSE(save().isTrashUpgrade);
    EXPECT_EQ(save().trashUpgradeDuration, 0);
    ASSERT_FALSE(updates.payloads.empty());
    EXPECT_FALSE(updates.payloads.back().isTrashUpgrade);

    // The second route is a pause without a restart. It also needs the duration cleared earlier:
    // with the old 30 minutes left in, the total would be 60 and 40 minutes away would not end it.
    ClaimUpgrade(RewardTypes::Time, 30);
    app().SetPaused(true);
    Advance(Minutes(40));
    app().SetPaused(false);
    EXPECT_FALSE(save().isTrashUpgrade);
    EXPECT_FALSE(UpgradeCountdown().has_value());
}

TEST_F(TrashBinTest, AnInfiniteUpgradeIgnoresTimedGrantsAndNeverEnds) {
    LaunchBoosters();
    // A timed upgrade is started first to show that the infinite grant replaces a running
    // countdown.
    ClaimUpgrade(RewardTypes::Time, 10);
    ClaimUpgrade(RewardTypes::Infinite, 0);
    EXPECT_TRUE(trash_->IsInfiniteTrashUpgrade());
    EXPECT_TRUE(updates.payloads.back().isInfiniteTrashUpgrade);
    EXPECT_FALSE(UpgradeCountdown().has_value());
    ClaimUpgrade(RewardTypes::Time, 30);
    // -1 marks an upgrade without end. Adding the 30 minutes to it would give 29 and turn it into
    // a timed one.
    EXPECT_EQ(save().trashUpgradeDuration, -1);
    trash_->SetActiveTrashUpgrade(false, false);
    EXPECT_TRUE(save().isTrashUpgrade) << "only a forced switch ends it";
    // Loading also runs the check for expired upgrades, and that check must pass over an infinite
    // one however long the absence.
    Advance(Days(400));
    Restart();
    EXPECT_TRUE(trash_->IsInfiniteTrashUpgrade());
}

TEST_F(TrashBinTest, TheStateIsAnnouncedAgainAfterTheLoadingPopupCloses) {
    game->isHaveTrashBinUpgrade = true;
    LaunchBoosters();
    trash_->OnApplyAbAndRemoteConfig();
    // A single payload means the launch itself announced nothing and this call announced once. The
    // feature being enabled and an upgrade being active are reported separately, here true and
    // false.
    ASSERT_EQ(updates.payloads.size(), 1u);
    EXPECT_TRUE(updates.payloads[0].enableTrashUpgrade);
    EXPECT_FALSE(updates.payloads[0].isTrashUpgrade);
}

}  // namespace
}  // namespace kyv::test
