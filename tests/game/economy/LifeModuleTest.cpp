/*
 * Checks how lives are lost, refilled over time, made infinite for a period and saved, against a
 * frozen clock that the tests move themselves. The fixture launches the modules; a test then acts
 * through events, reward claims or direct calls and reads the life count, the save data and the
 * running countdowns. Most results hang on lastAddLifeTicks, the moment the next refill is counted
 * from: the wait is the refill time less the time passed since then. A relaunch starts the modules
 * again from what was saved, which is how time away is tested.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "game/core/events/list/GamePassEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/economy/rewards/RewardUtils.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FrozenTestClock.h"

namespace kyv::test {
namespace {

using LifeEvents = EventList::Life;

class LifeModuleTest : public EconomyTest {
  protected:
    // The modules start here, so a test body begins with 5 of 5 lives. Anything that has to be in
    // place while modules start is passed to Relaunch as a callback instead.
    void SetUp() override {
        // Every moment these tests compare against is the test start, not the machine's time.
        eng::test::FreezeTestClock();
        EconomyTest::SetUp();
        Launch();
    }
    // The live save data, not a copy: some tests write through it to set up a state. It goes
    // through lives_ on each call, so no reference has to survive a relaunch.
    LifeSaveData& save() { return *lives_->saveData(); }
    void QuitLevel() { EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::LEVEL_QUIT); }
    // Empty while no refill countdown runs, which is the case at the cap and during infinite
    // lives.
    std::optional<TimeSpan> AddLifeCountdown() { return Countdown(lives_->AddLifeCountdown()); }
    std::optional<TimeSpan> InfiniteCountdown() {
        return Countdown(lives_->InfiniteLifeCountdown());
    }
    // The game module's record of a session that ended with the board showing.
    void StoreEndedOnTheBoard(std::int64_t pauseTicks) {
        // Has its effect at the next launch, when the record is read. pauseTicks is the moment the
        // app went away, and the refill of the life lost is counted from it.
        Store("_KYV.GameModule", "{\"isInGameLastSession\":true,\"lastPauseAppTicks\":" +
                                     std::to_string(pauseTicks) + ",\"Key\":\"_KYV.GameModule\"}");
    }
    void ClaimInfiniteLife(RewardTypes type, int minutes) {
        // The reward takes the last argument as minutes only for type Time. For type Number it is
        // a count, so no period can come from it.
        RewardUtils::ClaimReward(RewardData("InfiniteLife", type, minutes), "gamepass", false);
    }
};

TEST_F(LifeModuleTest, AFirstRunStartsAtTheCapWithTheClockNow) {
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_EQ(save().lastAddLifeTicks, TimeUtils::NowTicks());
    EXPECT_FALSE(lives_->IsInfiniteLifeActive());
    EXPECT_FALSE(AddLifeCountdown().has_value());
    // The exact text fixes the names, the order and the zero defaults of the saved fields, which
    // later launches read back.
    EXPECT_EQ(lives_->GetSaveData()->GetValue(),
              "{\"_isInit\":true,\"currentLife\":5,\"lastAddLifeTicks\":" +
                  std::to_string(save().lastAddLifeTicks) +
                  ",\"infiniteLifeStartTicks\":0,\"infiniteLifeDuration\":0,\"lifeFillCount\":0,"
                  "\"Key\":\"_KYV.LifeModule\"}");
}

// Time away and what must follow from it, with a cap of 5 and 30 minutes a life. clockMoved covers
// whole refills only, so that the remaining minutes still count toward the next life. An empty
// countdownMinutes means that no countdown may run.
struct AwayCase {
    int lives;
    int minutesAway;
    int after;
    int clockMoved;
    std::optional<int> countdownMinutes;
};

class LifeAwayTest : public LifeModuleTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(LifeAwayTest, TimeAwayBringsLivesBackAtRestartAndOnResume) {
    const AwayCase c = GetParam();
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart" : "resume");
        // Filling up and then losing lives from full puts the clock at the current moment. Without
        // this the second pass would go on from the clock the first one left, which after 70
        // minutes away stands 10 minutes in the past.
        lives_->RefillMaxLife();
        lives_->AddLife(c.lives - 5, false);
        const std::int64_t origin = save().lastAddLifeTicks;
        // A restart has only the saved data to count from, while a resume goes on with the running
        // module. Both must come to the same result.
        if (restart) {
            Advance(Minutes(c.minutesAway));
            Relaunch();
        } else {
            PauseFor(Minutes(c.minutesAway));
        }
        EXPECT_EQ(lives_->GetCurrentLife(), c.after);
        EXPECT_EQ((save().lastAddLifeTicks - origin) / eng::kTicksPerMinute, c.clockMoved);
        ASSERT_EQ(AddLifeCountdown().has_value(), c.countdownMinutes.has_value());
        if (c.countdownMinutes) {
            EXPECT_EQ(*AddLifeCountdown(), Minutes(*c.countdownMinutes));
        }
    }
}

// 95 minutes hold three refills: 2 lives become 5, the clock moves 90 minutes and no countdown
// runs at the cap. 20 minutes hold none, so 10 of the 30 remain. 70 minutes hold two: 1 life
// becomes 3, the clock moves 60, and the 10 minutes left over leave 20 to wait.
INSTANTIATE_TEST_SUITE_P(Away, LifeAwayTest,
                         ::testing::Values(AwayCase{2, 95, 5, 90, std::nullopt},
                                           AwayCase{3, 20, 3, 0, 10}, AwayCase{1, 70, 3, 60, 20}),
                         [](const ::testing::TestParamInfo<AwayCase>& info) {
                             // Test names must be unique within the suite; lives and minutes
                             // together tell the cases apart.
                             return "Lives" + std::to_string(info.param.lives) + "Away" +
                                    std::to_string(info.param.minutesAway) + "Minutes";
                         });

TEST_F(LifeModuleTest, TheCountdownBringsOneLifeAndStartsTheNext) {
    // Set before the first loss, so the countdown which that loss starts already runs for one
    // minute.
    lifeConfig->lifeRefillTime = 1;
    QuitLevel();
    QuitLevel();
    EXPECT_EQ(lives_->GetCurrentLife(), 3);
    // Two lives are missing, so the countdown has to start again by itself after the first refill
    // and stop after the second.
    PlaySeconds(60);
    EXPECT_EQ(lives_->GetCurrentLife(), 4);
    EXPECT_EQ(*AddLifeCountdown(), Minutes(1));
    PlaySeconds(60);
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_FALSE(AddLifeCountdown().has_value());
}

TEST_F(LifeModuleTest, QuittingALevelCostsALifeAndOnlyALossFromFullRestartsTheClock) {
    // Seven minutes at full lives must not count toward a refill: the loss starts a whole 30
    // minutes.
    Advance(Minutes(7));
    QuitLevel();
    EXPECT_EQ(lives_->GetCurrentLife(), 4);
    EXPECT_EQ(save().lastAddLifeTicks, TimeUtils::NowTicks());
    EXPECT_EQ(*AddLifeCountdown(), Minutes(30));
    const std::int64_t clock = save().lastAddLifeTicks;
    Advance(Minutes(5));
    // Below the cap a loss leaves the clock alone, so the 5 minutes already waited are kept and 25
    // remain.
    QuitLevel();
    EXPECT_EQ(lives_->GetCurrentLife(), 3);
    EXPECT_EQ(save().lastAddLifeTicks, clock);
    EXPECT_EQ(*AddLifeCountdown(), Minutes(25));
    // Five quits with three lives left: the last two check that the count stops at 0.
    for (int i = 0; i < 5; ++i) {
        QuitLevel();
    }
    EXPECT_EQ(lives_->GetCurrentLife(), 0);
    EXPECT_FALSE(lives_->CanPlayGame());
}

// The app ended with the board showing and 5 of 5 lives; 45 minutes after it went away it
// starts again: one life goes, counted from that moment, and the 45 minutes bring it back.
TEST_F(LifeModuleTest, EndingTheAppOnTheBoardCostsALifeAtTheNextLaunch) {
    const std::int64_t wentAway = TimeUtils::NowTicks();
    Advance(Minutes(45));
    StoreEndedOnTheBoard(wentAway);
    Heard<LifeEvents::LifeUpdatedData> updates(LifeEvents::LIFE_UPDATED);
    // Listening is set up inside the relaunch, because the update for the lost life is raised
    // while the modules start. The final count is 5 again and would hide the loss.
    Relaunch([&] { updates.Listen(); });
    ASSERT_GE(updates.payloads.size(), 2u);
    EXPECT_EQ(updates.payloads[0].currentLife, 4);
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    // The loss put the clock at the moment of leaving, and the one refill moved it on by 30
    // minutes.
    EXPECT_EQ(save().lastAddLifeTicks, TimeUtils::AddMinutes(wentAway, 30));
}

TEST_F(LifeModuleTest, TheGameModulesRoleIsAskedBeforeItsStoredRecord) {
    lives_->AddLife(-2, false);
    StoreEndedOnTheBoard(TimeUtils::NowTicks());
    Relaunch();
    EXPECT_EQ(lives_->GetCurrentLife(), 2);  // read from the record
    // Gives the life back directly in the save, so that the two checks below start from 3.
    save().currentLife = 3;
    // A game module that says the board was not showing wins over the stored record.
    auto& game = Make<FakeGameSession>("_KYV.GameModule");
    game.state.isInGameLastSession = false;
    // Called without a relaunch, so only the source of the answer changes. The stored record still
    // says that the board was showing and would cost a life if it were used.
    lives_->CheckLevelQuitLastSession();
    EXPECT_EQ(lives_->GetCurrentLife(), 3);
    game.state.isInGameLastSession = true;
    lives_->CheckLevelQuitLastSession();
    EXPECT_EQ(lives_->GetCurrentLife(), 2);
}

TEST_F(LifeModuleTest, ATimedRewardStartsOrLengthensInfiniteLivesAndRefills) {
    // Leaves one life missing, so that the refill made by the claim can be seen.
    QuitLevel();
    ClaimInfiniteLife(RewardTypes::Time, 60);
    EXPECT_TRUE(lives_->IsInfiniteLifeActive());
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_FALSE(AddLifeCountdown().has_value());
    EXPECT_EQ(*InfiniteCountdown(), Minutes(60));
    // The second claim adds to what is left of the first: 60 - 20 + 60 = 100 minutes.
    Advance(Minutes(20));
    ClaimInfiniteLife(RewardTypes::Time, 60);
    EXPECT_EQ(lives_->GetInfiniteLifeRemainingTime(), Minutes(100));
    EXPECT_EQ(*InfiniteCountdown(), Minutes(100));

    // Quitting during infinite lives costs nothing.
    QuitLevel();
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_TRUE(lives_->GetLifeUpdatedData().isInfinite);
}

// An "InfiniteLife" reward of type Infinite carries no minutes: it refills the lives to the
// cap and starts no infinite period, so the next quit costs a life as usual.
TEST_F(LifeModuleTest, AnInfiniteRewardRefillsToTheCapWithoutAPeriod) {
    QuitLevel();
    ClaimInfiniteLife(RewardTypes::Infinite, 0);
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_FALSE(lives_->IsInfiniteLifeActive());
    EXPECT_FALSE(InfiniteCountdown().has_value());
    // Checks that the save holds no period either, since the relaunch works from it.
    Relaunch();
    EXPECT_FALSE(lives_->IsInfiniteLifeActive());
    QuitLevel();
    EXPECT_EQ(lives_->GetCurrentLife(), 4);
}

TEST_F(LifeModuleTest, ANumberRewardRefillsWithoutAPeriod) {
    QuitLevel();
    ClaimInfiniteLife(RewardTypes::Number, 1);
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_FALSE(lives_->IsInfiniteLifeActive());
}

// A life lost at launch during infinite lives comes back from the end of the period, and
// the period still running from the last session ends through its countdown.
TEST_F(LifeModuleTest, APeriodEndingBelowTheCapStartsTheRefillFromItsEnd) {
    ClaimInfiniteLife(RewardTypes::Time, 2);
    StoreEndedOnTheBoard(TimeUtils::NowTicks());
    Advance(Minutes(1));
    // A session that ended on the board costs its life even while the period runs, unlike a quit
    // event, which is free then.
    Relaunch();
    EXPECT_EQ(lives_->GetCurrentLife(), 4);
    EXPECT_TRUE(lives_->IsInfiniteLifeActive());
    ASSERT_TRUE(InfiniteCountdown().has_value());
    EXPECT_EQ(*InfiniteCountdown(), Minutes(1));
    EXPECT_FALSE(AddLifeCountdown().has_value());
    const std::int64_t end = TimeUtils::AddMinutes(save().infiniteLifeStartTicks, 2);

    Heard<LifeEvents::LifeUpdatedData> updates(LifeEvents::LIFE_UPDATED);
    // One minute of the period is left, so 61 seconds pass its end by one. The refill counts from
    // the end itself and not from the moment it is noticed, so one second of the 30 minutes is
    // already gone.
    PlaySeconds(61);
    EXPECT_FALSE(lives_->IsInfiniteLifeActive());
    EXPECT_EQ(save().lastAddLifeTicks, end);
    ASSERT_TRUE(AddLifeCountdown().has_value());
    EXPECT_EQ(*AddLifeCountdown(), Minutes(30) - TimeSpan(0, 0, 1));
    // The updates raised around the end of the period must not carry a negative time.
    for (const auto& update : updates.payloads) {
        EXPECT_GE(update.infiniteRemainingTime, TimeSpan::Zero());
        EXPECT_GE(update.timeToNextLife, TimeSpan::Zero());
    }
    EXPECT_FALSE(updates.payloads.back().isInfinite);
}

TEST_F(LifeModuleTest, APeriodThatEndedWhileAwayCountsTheRefillFromItsEnd) {
    ClaimInfiniteLife(RewardTypes::Time, 60);
    StoreEndedOnTheBoard(TimeUtils::NowTicks());
    Relaunch();
    EXPECT_EQ(lives_->GetCurrentLife(), 4);
    // Replaces the record of the session that ended on the board. Otherwise the second relaunch
    // would take another life, and 4 - 1 + 1 would give 4 instead of 5.
    Store("_KYV.GameModule", "");
    Advance(Minutes(60 + 45));
    Relaunch();
    // 45 minutes since the end: one life, and 15 minutes toward the next.
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_FALSE(AddLifeCountdown().has_value());
}

TEST_F(LifeModuleTest, PremiumRaisesTheCapAndStartsTheRefillTowardIt) {
    auto& pass = Make<FakePremium>("_KYV.GamePassModule");
    // Moves off the launch moment, so that a restarted clock can be told from an untouched one.
    Advance(Minutes(3));
    pass.premium = true;
    // The cap rises but the lives stay at 5, which is now below it, so a refill starts from the
    // activation.
    EventDispatcher::RaiseEvent(nullptr, EventList::GamePass::ACTIVATE_PREMIUM);
    EXPECT_EQ(lives_->GetMaxLife(), 8);
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_EQ(save().lastAddLifeTicks, TimeUtils::NowTicks());
    EXPECT_EQ(*AddLifeCountdown(), Minutes(30));
    // 95 minutes later, premium still on: three lives toward the premium cap.
    Advance(Minutes(95));
    // Premium has to be on while the modules start, because the time away is counted there.
    // Against a cap of 5 the saved 5 lives would gain nothing.
    Relaunch([&] { Make<FakePremium>("_KYV.GamePassModule").premium = true; });
    EXPECT_EQ(lives_->GetCurrentLife(), 8);
}

TEST_F(LifeModuleTest, RefillsWithCoinsAndAdvertisementsAnswerAndCount) {
    lifeConfig->maxLifeRefillCost = {CurrencyTypes::Coin, 900, "refill_life"};
    // Both kinds of request put their answers into this one list, so its order is the order of the
    // requests.
    std::vector<bool> results;
    auto refill = [&] {
        EventDispatcher::RaiseEvent(
            LifeEvents::REQUEST_REFILL_MAX_LIFE,
            LifeEvents::RequestRefillMaxLifeData([&](bool ok) { results.push_back(ok); }));
    };
    auto watch = [&] {
        EventDispatcher::RaiseEvent(
            LifeEvents::REQUEST_ADD_LIFE_RA,
            LifeEvents::RequestAddLifeDataRA([&](bool ok) { results.push_back(ok); }));
    };
    lives_->AddLife(-3, false);
    refill();  // no coins
    EXPECT_EQ(lives_->GetCurrentLife(), 2);
    // Enough for one refill at 900, which leaves 100.
    wallet_->SetCurrency(CurrencyTypes::Coin, 1000);
    refill();
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Coin), 100);
    EXPECT_FALSE(AddLifeCountdown().has_value());

    lives_->AddLife(-1, false);
    watch();  // cap - 1: full
    watch();  // at the cap: no change, still counted
    ads_->answer = FakeRewardAds::Answer::Skipped;
    watch();
    EXPECT_EQ(lives_->GetCurrentLife(), 5);
    EXPECT_EQ(results, (std::vector<bool>{false, true, true, true, false}));
    // One paid refill and two watched advertisements. The refused refill and the skipped
    // advertisement do not count.
    EXPECT_EQ(save().lifeFillCount, 3);
    const auto events = analytics_->Named("refill_life");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::get<std::string>(*events[0].Find("currency")), "coin");
    EXPECT_EQ(std::get<std::string>(*events[2].Find("currency")), "rewarded_ads");
    EXPECT_EQ(std::get<int>(*events[2].Find("fill_count")), 3);
    EXPECT_EQ(ads_->placements[0], "request_add_life");
}

TEST_F(LifeModuleTest, ADisplayedWaitIsNeverBelowZero) {
    lives_->AddLife(-1, true);
    // Moves the clock back without letting the module count the time: 30 - 300 gives a wait of
    // -270 minutes. The getter keeps the sign, while the data sent out for display stops at zero.
    save().lastAddLifeTicks = TimeUtils::AddMinutes(TimeUtils::NowTicks(), -300);
    EXPECT_LT(lives_->GetTimeToNextLife(), TimeSpan::Zero());
    EXPECT_EQ(lives_->GetLifeUpdatedData().timeToNextLife, TimeSpan::Zero());
}

}  // namespace
}  // namespace kyv::test
