/*
 * Checks how the freeze booster starts, lengthens, ends and is saved, by claiming rewards and
 * moving the clock. Two signals are followed throughout: a speed change, raised when the booster
 * turns on or off, and an update carrying its present state. The listeners are registered before
 * LaunchBoosters(), so what the module raises while starting is heard too. After a Restart() they
 * have to be registered again, in its callback.
 */
#include <gtest/gtest.h>

#include "BoostersFixture.h"
#include "game/economy/rewards/RewardUtils.h"

namespace kyv::test {
namespace {

using FreezeEvents = EventList::FreezeBooster;

// Counts the speed-change signal the theme boxes hear.
class SpeedChanges {
  public:
    SpeedChanges() { Listen(); }
    // Drops the callback bound to this object before the object goes.
    ~SpeedChanges() { EventDispatcher::RemoveListenersOf(this); }
    // Public so that a test can register again inside Restart(), where the process state is new
    // and no module has been made yet.
    void Listen() {
        EventDispatcher::RegisterListener(this, FreezeEvents::ON_FREEZE_SPEED_CHANGE,
                                          {this, &SpeedChanges::On});
    }
    int count = 0;

  private:
    void On() { ++count; }
};

class FreezeBoosterTest : public BoostersTest {
  protected:
    // Comes before LaunchBoosters(), which the tests call themselves, so the update raised at
    // start is caught.
    void SetUp() override {
        BoostersTest::SetUp();
        changes.Listen();
        updates.Listen();
    }
    void ClaimMinutes(int minutes) {
        RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Time, minutes), "shop",
                                 false);
    }
    void ClaimInfinite() {
        RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Infinite, 0), "shop",
                                 false);
    }
    std::optional<TimeSpan> BoosterCountdown() { return Countdown(freeze_->BoosterCountdown()); }

    SpeedChanges changes;
    Heard<FreezeEvents::FreezeBoosterUpdateData> updates{FreezeEvents::ON_FREEZE_BOOSTER_UPDATED};
};

TEST_F(FreezeBoosterTest, AFreshInstallStartsOffAndAnnouncesNoChange) {
    LaunchBoosters();
    EXPECT_FALSE(freeze_->IsBoosterActive());
    EXPECT_FALSE(freeze_->BoosterState());
    EXPECT_EQ(changes.count, 0);
    // The module announces its state once at start even when the booster is off, so views can draw
    // themselves without asking.
    ASSERT_EQ(updates.payloads.size(), 1u);
    EXPECT_FALSE(updates.payloads[0].isActive);
    EXPECT_FALSE(BoosterCountdown().has_value());
    // Compares the whole saved text, so renaming, adding or reordering a field fails here;
    // existing saves depend on this form.
    EXPECT_EQ(freeze_->GetSaveData()->GetValue(),
              "{\"freezeBoosterStartTicks\":0,\"freezeBoosterDuration\":0,\"isInfinite\":false,"
              "\"boosterState\":false,\"Key\":\"_KYV.FreezeBoosterModule\"}");
}

TEST_F(FreezeBoosterTest, ASecondClaimLengthensTheRunningPeriodWithOneChangeInAll) {
    LaunchBoosters();
    const std::int64_t start = TimeUtils::NowTicks();
    ClaimMinutes(30);
    EXPECT_TRUE(freeze_->BoosterState());
    EXPECT_EQ(changes.count, 1);
    PlaySeconds(2);
    Advance(Minutes(10));
    ClaimMinutes(30);
    // The second claim keeps the first start and adds its minutes, 30 + 30 = 60. The speed was
    // already raised, so no second change is announced.
    EXPECT_EQ(freeze_->saveData()->freezeBoosterStartTicks, start);
    EXPECT_EQ(freeze_->saveData()->freezeBoosterDuration, 60);
    EXPECT_EQ(changes.count, 1);
    ASSERT_TRUE(BoosterCountdown().has_value());
    // Ten minutes and two seconds have passed since the start, which leaves 49 minutes and 58
    // seconds.
    EXPECT_NEAR(BoosterCountdown()->TotalMinutes(), 60.0 - 10.0 - 2.0 / 60.0, 1e-6);
    EXPECT_TRUE(updates.payloads.back().isActive);
}

TEST_F(FreezeBoosterTest, APeriodThatEndsInPlayStopsTheSecondUpdatesAndTellsTheBoxesOnce) {
    LaunchBoosters();
    ClaimMinutes(1);
    const size_t before = updates.payloads.size();
    PlaySeconds(3);
    EXPECT_EQ(updates.payloads.size(), before + 3) << "one update a second while it runs";
    // With the three seconds before, 63 have passed, which is beyond the one minute claimed.
    PlaySeconds(60);
    EXPECT_FALSE(freeze_->BoosterState());
    // One change when the claim turned the booster on and one when the period ended.
    EXPECT_EQ(changes.count, 2);
    EXPECT_FALSE(updates.payloads.back().isActive);
    EXPECT_FALSE(BoosterCountdown().has_value());
    const size_t after = updates.payloads.size();
    PlaySeconds(5);
    EXPECT_EQ(updates.payloads.size(), after);
    EXPECT_EQ(changes.count, 2);
}

TEST_F(FreezeBoosterTest, APeriodThatEndedWhileClosedIsAnnouncedAtTheNextStart) {
    LaunchBoosters();
    ClaimMinutes(30);
    changes.count = 0;
    // 45 minutes is longer than the claimed 30, so the period ends while the saved state still
    // says on.
    Advance(Minutes(45));
    Restart([this] {
        changes.Listen();
        updates.Listen();
    });
    EXPECT_EQ(changes.count, 1);
    EXPECT_FALSE(freeze_->BoosterState());
    EXPECT_FALSE(updates.payloads.back().isActive);
    EXPECT_FALSE(BoosterCountdown().has_value());
    // Nothing is left to announce here, because the first restart has already saved the booster as
    // off.
    Restart([this] { changes.Listen(); });
    EXPECT_EQ(changes.count, 1) << "the saved state is off now";
}

TEST_F(FreezeBoosterTest, APeriodThatEndsInTheBackgroundIsAnnouncedOnReturn) {
    LaunchBoosters();
    ClaimMinutes(30);
    changes.count = 0;
    PauseFor(Minutes(45));
    // The first tick after the return finds the period over; the three ticks further down must not
    // announce it again.
    Ticks(1);
    EXPECT_EQ(changes.count, 1);
    EXPECT_FALSE(freeze_->BoosterState());
    EXPECT_FALSE(updates.payloads.back().isActive);
    EXPECT_FALSE(BoosterCountdown().has_value());
    Ticks(3);
    EXPECT_EQ(changes.count, 1);
}

TEST_F(FreezeBoosterTest, AnInfiniteClaimDuringAPeriodShowsAtOnceAndTheOldCountdownEndsQuietly) {
    LaunchBoosters();
    ClaimMinutes(1);
    ClaimInfinite();
    EXPECT_TRUE(updates.payloads.back().isInfinite);
    EXPECT_TRUE(freeze_->IsInfinite());
    // The booster was already on, so becoming infinite changes what is shown but not the speed.
    EXPECT_EQ(changes.count, 1);
    // One second more than the claimed minute, so the old period's end is passed and must not
    // switch the booster off.
    PlaySeconds(61);
    EXPECT_TRUE(freeze_->BoosterState());
    EXPECT_TRUE(freeze_->IsBoosterActive());
    EXPECT_EQ(changes.count, 1);
    EXPECT_FALSE(BoosterCountdown().has_value());
}

TEST_F(FreezeBoosterTest, ClaimsOfNoLastingTimeChangeNothing) {
    LaunchBoosters();
    // Zero and negative minutes are ignored, and so is a reward given as a number, since the
    // booster is measured in time.
    for (int minutes : {0, -5}) {
        ClaimMinutes(minutes);
        EXPECT_FALSE(freeze_->IsBoosterActive());
    }
    RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Number, 3), "shop", false);
    EXPECT_FALSE(freeze_->IsBoosterActive());
    EXPECT_EQ(changes.count, 0);
    EXPECT_FALSE(BoosterCountdown().has_value());
}

TEST_F(FreezeBoosterTest, TheCheatRowsAddAPeriodOrResetOnlyARunningOne) {
    LaunchBoosters();
    ASSERT_NE(cheats_->Find("Set FreezeBooster"), nullptr);
    EXPECT_EQ(cheats_->DefaultInput("Set FreezeBooster"), 69);
    EXPECT_EQ(cheats_->DefaultInput("Add FreezeBooster"), 69);

    cheats_->Run("Set FreezeBooster", 10);
    EXPECT_FALSE(freeze_->IsBoosterActive()) << "no period runs, so nothing is set";

    cheats_->Run("Add FreezeBooster", 69);
    EXPECT_EQ(freeze_->saveData()->freezeBoosterDuration, 69);
    EXPECT_EQ(changes.count, 1);
    ASSERT_TRUE(BoosterCountdown().has_value());

    // After 20 of the 69 minutes, Set starts the period afresh: the start moves to now and the
    // duration becomes 5, not 69 + 5.
    Advance(Minutes(20));
    const size_t heard = updates.payloads.size();
    cheats_->Run("Set FreezeBooster", 5);
    EXPECT_EQ(freeze_->saveData()->freezeBoosterStartTicks, TimeUtils::NowTicks());
    EXPECT_EQ(freeze_->saveData()->freezeBoosterDuration, 5);
    EXPECT_EQ(updates.payloads.size(), heard) << "the row raises nothing";
}

}  // namespace
}  // namespace kyv::test
