/*
 * Checks how energy is spent, refilled and super charged, with time moved by the tests rather than
 * waited for. The wallet holds the energy amount while the module's record holds the refill clock,
 * the time from which whole periods are counted: two minutes a unit up to 100, or one minute a
 * unit up to 200 under a super charge. Advance() moves the clock alone, PlaySeconds() also ticks
 * the countdowns, and Relaunch() and PauseFor() make the module settle the time away. Setting the
 * wallet directly leaves the refill clock as it was, so several tests arrange the two separately.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "game/economy/energy/ISuperChargeOffer.h"
#include "game/persistence/records/PlayerSecret.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FrozenTestClock.h"

namespace kyv::test {
namespace {

using EnergyEvents = EventList::Energy;

class OfferHost : public BaseModule, public ISuperChargeOffer {
  public:
    int shown = 0;
    void ShowPopupSuperCharge() override { ++shown; }
};

class EnergyModuleTest : public EconomyTest {
  protected:
    void SetUp() override {
        // Every moment these tests compare against is the test start, not the machine's time.
        eng::test::FreezeTestClock();
        EconomyTest::SetUp();
        Launch();
        launchTicks = TimeUtils::NowTicks();
    }
    void Spend(int amount = 1, bool reset = false) {
        EventDispatcher::RaiseEvent(EnergyEvents::REQUEST_MINUS_ENERGY,
                                    EnergyEvents::RequestMinusEnergyData(amount, reset));
    }
    // Puts energy at `amount` without touching the refill clock.
    void SetEnergy(int amount) { wallet_->SetCurrency(CurrencyTypes::Energy, amount); }
    std::optional<TimeSpan> EnergyCountdown() { return Countdown(energy_->EnergyCountdown()); }
    std::optional<TimeSpan> SuperChargeCountdown() {
        return Countdown(energy_->SuperChargeCountdown());
    }
    // Integer division drops part minutes. The start is launchTicks, which the time-away test
    // moves to the moment of its own spend.
    std::int64_t ClockMovedMinutes() const {
        return (energy_->Save()->lastAddEnergyTicks - launchTicks) / eng::kTicksPerMinute;
    }
    void ClaimSuperCharge(RewardTypes type, int minutes) {
        energy_->ClaimSuperCharge(RewardData("SuperCharge", type, minutes));
    }

    std::int64_t launchTicks = 0;
};

TEST_F(EnergyModuleTest, AFreshInstallStartsFullWithTheClockNowAndNoCountdown) {
    EXPECT_EQ(Energy(), 100);
    EXPECT_EQ(energy_->Save()->lastAddEnergyTicks, TimeUtils::NowTicks());
    EXPECT_TRUE(energy_->Save()->_isInit);
    EXPECT_FALSE(EnergyCountdown().has_value());
    EXPECT_EQ(Stored(EnergySaveData::kKey), "");
    EXPECT_EQ(energy_->GetSaveData()->GetValue(),
              "{\"_isInit\":true,\"lastAddEnergyTicks\":" + std::to_string(launchTicks) +
                  ",\"energyFillCount\":0,\"isUnlockSuperCharge\":false,\"isSuperCharge\":false,"
                  "\"superChargeDuration\":0,\"lastActivateSuperChargeTicks\":0,"
                  "\"Key\":\"_KYV.EnergyModule\"}");
}

// Energy at leaving, minutes away, energy on return, and the minutes by which the refill clock
// moved on.
struct AwayCase {
    int energy;
    double minutesAway;
    int after;
    int clockMoved;
};

class EnergyAwayTest : public EnergyModuleTest, public ::testing::WithParamInterface<AwayCase> {};

// The units due for the time away come on the next launch and on the next return from the
// background alike; the clock moves by whole periods only.
TEST_P(EnergyAwayTest, TimeAwayRefillsWholePeriodsUpToTheCapAtRestartAndOnResume) {
    const AwayCase c = GetParam();
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart" : "resume");
        Spend(100 - c.energy);  // from full: the clock starts now
        // Time has moved on by the second pass, so the base for measuring is taken again after the
        // spend.
        launchTicks = energy_->Save()->lastAddEnergyTicks;
        if (restart) {
            Advance(Minutes(c.minutesAway));
            Relaunch();
        } else {
            PauseFor(Minutes(c.minutesAway));
        }
        EXPECT_EQ(Energy(), c.after);
        EXPECT_EQ(ClockMovedMinutes(), c.clockMoved);
        EXPECT_EQ(EnergyCountdown().has_value(), c.after < 100);
        // Full again, so that the next pass's spend starts the clock anew as the first one did.
        SetEnergy(100);
    }
}

// At 9 minutes four whole periods give 95 + 4 = 99 and move the clock 8 minutes, leaving one
// minute towards the next unit. At 180 only the 5 missing units are added, so the clock moves 10.
// At 1.5 no period is complete and nothing changes.
INSTANTIATE_TEST_SUITE_P(Away, EnergyAwayTest,
                         ::testing::Values(AwayCase{95, 9, 99, 8}, AwayCase{95, 180, 100, 10},
                                           AwayCase{60, 1.5, 60, 0}),
                         [](const ::testing::TestParamInfo<AwayCase>& info) {
                             return "Energy" + std::to_string(info.param.energy) + "Away" +
                                    eng::test::NamePart(info.param.minutesAway) + "Minutes";
                         });

TEST_F(EnergyModuleTest, SpendingFromFullStartsTheClockAndBelowTheCapLeavesIt) {
    // Five minutes at full energy must earn nothing: the spend sets the clock to now, so the first
    // unit is a full two minutes away.
    Advance(Minutes(5));
    Spend();
    EXPECT_EQ(Energy(), 99);
    EXPECT_EQ(energy_->Save()->lastAddEnergyTicks, TimeUtils::NowTicks());
    ASSERT_TRUE(EnergyCountdown().has_value());
    EXPECT_EQ(*EnergyCountdown(), Minutes(2));
    const std::int64_t clock = energy_->Save()->lastAddEnergyTicks;
    Advance(Minutes(1));
    Spend();
    EXPECT_EQ(Energy(), 98);
    EXPECT_EQ(energy_->Save()->lastAddEnergyTicks, clock);
    EXPECT_EQ(*EnergyCountdown(), Minutes(1));
}

// The refill while playing: one unit when the countdown ends, then the next countdown.
TEST_F(EnergyModuleTest, TheCountdownAddsOneUnitPerPeriodUntilTheCap) {
    // From 98, the first 120 seconds bring 99 and a new countdown, the next 120 bring 100 and
    // none.
    Spend(2);
    Heard<EnergyEvents::EnergyUpdatedData> updates(EnergyEvents::ENERGY_UPDATED);
    PlaySeconds(120);
    EXPECT_EQ(Energy(), 99);
    ASSERT_TRUE(EnergyCountdown().has_value());
    EXPECT_EQ(*EnergyCountdown(), Minutes(2));
    // One report a second for the bar's countdown, never below zero.
    EXPECT_GE(updates.payloads.size(), 120u);
    for (const auto& update : updates.payloads) {
        EXPECT_GE(update.timeToNextEnergy, TimeSpan::Zero());
        EXPECT_EQ(update.maxEnergy, 100);
    }
    PlaySeconds(120);
    EXPECT_EQ(Energy(), 100);
    EXPECT_FALSE(EnergyCountdown().has_value());
}

TEST_F(EnergyModuleTest, AGemRefillAddsTheNormalCapAndCountsTheFill) {
    // The module was started with this same config object, so a price set now applies to the next
    // request.
    energyConfig->maxEnergyRefillCost = {CurrencyTypes::Gem, 50, "refill_energy"};
    wallet_->SetCurrency(CurrencyTypes::Gem, 60);
    // 90 plus the normal cap of 100 gives 190, above the cap, so the countdown stops; 60 gems less
    // 50 leave 10.
    Spend(10);
    ASSERT_TRUE(EnergyCountdown().has_value());
    std::optional<bool> result;
    EventDispatcher::RaiseEvent(
        EnergyEvents::REQUEST_REFILL_MAX_ENERGY,
        EnergyEvents::RequestRefillMaxEnergyData([&](bool paid) { result = paid; }));
    EXPECT_EQ(result, true);
    EXPECT_EQ(Energy(), 190);
    EXPECT_EQ(Gems(), 10);
    EXPECT_FALSE(EnergyCountdown().has_value());
    EXPECT_EQ(energy_->Save()->energyFillCount, 1);
    const auto refills = analytics_->Named("refill_energy");
    ASSERT_EQ(refills.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*refills[0].Find("currency")), "gem");
    EXPECT_EQ(std::get<int>(*refills[0].Find("fill_count")), 1);
    // The next spend from above the cap restarts the clock.
    Advance(Minutes(3));
    Spend();
    EXPECT_EQ(energy_->Save()->lastAddEnergyTicks, TimeUtils::NowTicks());

    // With 10 gems against a price of 50 the request is answered false, and neither energy nor the
    // fill count changes.
    result.reset();
    EventDispatcher::RaiseEvent(
        EnergyEvents::REQUEST_REFILL_MAX_ENERGY,
        EnergyEvents::RequestRefillMaxEnergyData([&](bool paid) { result = paid; }));
    EXPECT_EQ(result, false);
    EXPECT_EQ(Energy(), 189);
    EXPECT_EQ(energy_->Save()->energyFillCount, 1);
}

TEST_F(EnergyModuleTest, AnAdvertisementRefillAddsItsAmountOnlyWhenWatched) {
    SetEnergy(10);
    std::vector<bool> results;
    auto ask = [&] {
        EventDispatcher::RaiseEvent(EnergyEvents::REQUEST_ADD_ENERGY_RA,
                                    EnergyEvents::RequestAddEnergyDataRA(
                                        [&](bool watched) { results.push_back(watched); }));
    };
    // Watched: 10 + 25 = 35. Skipped answers false, and an advertisement that is not ready answers
    // nothing, so three requests leave two results.
    ask();
    EXPECT_EQ(Energy(), 35);
    ads_->answer = FakeRewardAds::Answer::Skipped;
    ask();
    ads_->answer = FakeRewardAds::Answer::NotReady;
    ask();
    EXPECT_EQ(Energy(), 35);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_EQ(ads_->placements[0], "request_add_energy_ra");
    EXPECT_EQ(energy_->Save()->energyFillCount, 1);
    EXPECT_EQ(std::get<std::string>(*analytics_->Named("refill_energy")[0].Find("currency")),
              "rewarded_ads");
}

TEST_F(EnergyModuleTest, ATimedSuperChargeStartsLengthensFromItsStartAndEnds) {
    SetEnergy(50);
    Heard<EventList::Currency::CurrencyFlyData> flies(EventList::Currency::CURRENCY_FLY);
    // The claim adds the normal cap at once, 50 + 100 = 150, raises the cap to 200 and starts the
    // refill clock at now with one-minute periods.
    ClaimSuperCharge(RewardTypes::Time, 60);
    EXPECT_TRUE(energy_->Save()->isSuperCharge);
    EXPECT_EQ(Energy(), 150);
    EXPECT_EQ(energy_->GetMaxEnergy(), 200);
    EXPECT_EQ(energy_->GetEnergyRefillTime(), 1);
    EXPECT_EQ(energy_->Save()->lastAddEnergyTicks, TimeUtils::NowTicks());
    EXPECT_EQ(*SuperChargeCountdown(), Minutes(60));
    EXPECT_EQ(*EnergyCountdown(), Minutes(1));
    ASSERT_EQ(flies.payloads.size(), 1u);
    EXPECT_EQ(flies.payloads[0].type, CurrencyTypes::Energy);

    const std::int64_t start = energy_->Save()->lastActivateSuperChargeTicks;
    // The added 30 minutes extend the duration to 90 from the original start, so with 40 gone 50
    // are left.
    Advance(Minutes(40));
    ClaimSuperCharge(RewardTypes::Time, 30);
    EXPECT_EQ(energy_->Save()->superChargeDuration, 90);
    EXPECT_EQ(energy_->Save()->lastActivateSuperChargeTicks, start);
    EXPECT_EQ(*SuperChargeCountdown(), Minutes(50));
}

// A super charge ending while playing: the cap drops back and energy above it stays; the
// refill countdown then running still adds its unit, and none follows above the cap.
TEST_F(EnergyModuleTest, ASuperChargeEndingInPlayKeepsTheEnergyAboveTheNormalCap) {
    SetEnergy(80);
    ClaimSuperCharge(RewardTypes::Time, 1);
    EXPECT_EQ(Energy(), 180);
    Heard<EnergyEvents::SuperChargeTimerUpdateData> timer(
        EnergyEvents::ON_SUPER_CHARGE_TIMER_UPDATED);
    // The last second ends both the super charge and a one-minute refill period, so 180 becomes
    // 181. The countdown after it brings 182, and the 180 seconds that follow add none.
    PlaySeconds(60);
    EXPECT_FALSE(energy_->Save()->isSuperCharge);
    EXPECT_EQ(energy_->Save()->superChargeDuration, 0);
    EXPECT_EQ(energy_->GetMaxEnergy(), 100);
    EXPECT_FALSE(SuperChargeCountdown().has_value());
    ASSERT_EQ(timer.payloads.size(), 60u);
    EXPECT_EQ(timer.payloads[0].remainingTime, TimeSpan(0, 0, 59));
    EXPECT_EQ(timer.payloads.back().remainingTime, TimeSpan::Zero());
    EXPECT_EQ(Energy(), 181);
    PlaySeconds(60);
    EXPECT_EQ(Energy(), 182);
    EXPECT_FALSE(EnergyCountdown().has_value());
    PlaySeconds(180);
    EXPECT_EQ(Energy(), 182);
}

TEST_F(EnergyModuleTest, AnInfiniteSuperChargeIsNeverLeftAndIgnoresTimedClaims) {
    ClaimSuperCharge(RewardTypes::Time, 30);
    ClaimSuperCharge(RewardTypes::Infinite, 0);
    EXPECT_TRUE(energy_->IsInfiniteSuperCharge());
    EXPECT_FALSE(SuperChargeCountdown().has_value());
    // A timed claim would otherwise add energy at once, so an unchanged amount shows that it was
    // ignored.
    const int energy = Energy();
    ClaimSuperCharge(RewardTypes::Time, 60);
    EXPECT_EQ(Energy(), energy);
    EXPECT_EQ(energy_->Save()->superChargeDuration, -1);
    energy_->SetActiveSuperCharge(false, false);
    EXPECT_TRUE(energy_->Save()->isSuperCharge);

    // Thirty minutes behind at the next launch with 150: thirty units at one a minute.
    SetEnergy(150);
    // SetEnergy leaves the clock alone, so it is set to now by hand; the relaunch then saves this
    // record and counts from it.
    energy_->Save()->lastAddEnergyTicks = TimeUtils::NowTicks();
    Advance(Minutes(30));
    Relaunch();
    EXPECT_EQ(Energy(), 180);
    EXPECT_TRUE(energy_->IsInfiniteSuperCharge());
    // 400 days would give far more than the 20 units missing, so the refill stops at the cap of
    // 200.
    Advance(Days(400));
    Relaunch();
    EXPECT_EQ(Energy(), 200);
    EXPECT_TRUE(energy_->IsInfiniteSuperCharge());
}

// A ten-minute super charge that ended while the app was away: units at one a minute up to
// its end, then one every two minutes from there.
TEST_F(EnergyModuleTest, ASuperChargeThatEndedAwayRefillsAtBothRatesThenSwitchesOff) {
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart" : "resume");
        // The claim comes first because it adds energy and restarts the clock. From 50, ten
        // minutes give 10 units and the other twenty give 10 more, which is 70 with no part period
        // left over.
        ClaimSuperCharge(RewardTypes::Time, 10);
        SetEnergy(50);
        if (restart) {
            Advance(Minutes(30));
            Relaunch();
        } else {
            PauseFor(Minutes(30));
        }
        EXPECT_EQ(Energy(), 70);
        EXPECT_FALSE(energy_->Save()->isSuperCharge);
        EXPECT_EQ(energy_->Save()->superChargeDuration, 0);
        EXPECT_FALSE(SuperChargeCountdown().has_value());
        EXPECT_EQ(*EnergyCountdown(), Minutes(2));
    }
}

TEST_F(EnergyModuleTest, ARunningSuperChargeKeepsCountingAcrossAPauseAndARestart) {
    ClaimSuperCharge(RewardTypes::Time, 60);
    // The time left is measured from the stored start: 60 - 20 = 40, then 10 more minutes leave
    // 30.
    PauseFor(Minutes(20));
    EXPECT_TRUE(energy_->Save()->isSuperCharge);
    EXPECT_EQ(*SuperChargeCountdown(), Minutes(40));
    Advance(Minutes(10));
    Relaunch();
    EXPECT_TRUE(energy_->Save()->isSuperCharge);
    EXPECT_EQ(*SuperChargeCountdown(), Minutes(30));
}

TEST_F(EnergyModuleTest, TheNotificationCountsWhatIsMissingOnceTheSuperChargeEnds) {
    TimeSpan full;
    // Set directly, so no countdown runs; the result is false and the time is zero though energy
    // is below the cap.
    SetEnergy(70);  // 30 missing
    EXPECT_FALSE(energy_->GetTimeShowNoti(full));
    EXPECT_EQ(full, TimeSpan::Zero());

    Spend(1, true);  // 69: 31 missing, the next unit in 2 minutes
    ASSERT_TRUE(energy_->GetTimeShowNoti(full));
    EXPECT_EQ(full, Minutes(2) + Minutes(30 * 2));

    // Ten minutes of super charge left at 50 of 200: ten units under it, then the 40 still
    // missing below the normal cap at two minutes each.
    ClaimSuperCharge(RewardTypes::Time, 10);
    // Replaces the amount that the claim has just raised. 50 + 10 = 60 when the super charge ends,
    // and the 40 missing take 80 minutes more, 90 in all.
    SetEnergy(50);
    ASSERT_TRUE(energy_->GetTimeShowNoti(full));
    EXPECT_EQ(full, Minutes(10) + Minutes(40 * 2));

    // Enough under the super charge to pass the normal cap: full when it ends.
    SetEnergy(95);
    ASSERT_TRUE(energy_->GetTimeShowNoti(full));
    EXPECT_EQ(full, Minutes(10));

    // Infinite: the super-charge cap and period throughout.
    ClaimSuperCharge(RewardTypes::Infinite, 0);
    SetEnergy(150);
    // Of the 50 units missing below 200 the next comes when its countdown ends and the other 49 a
    // minute apart.
    ASSERT_TRUE(energy_->GetTimeShowNoti(full));
    EXPECT_EQ(full, energy_->GetTimeToNextEnergy() + Minutes(49));
}

TEST_F(EnergyModuleTest, TheThirdDecoratedThemeUnlocksSuperChargeOnItsCompletion) {
    auto player = Pool::Get<PlayerSecret>();
    Heard<EnergyEvents::SuperChargeUpdateData> updates(EnergyEvents::ON_SUPER_CHARGE_UPDATED);
    player->collectionStateDict["a"] = CollectionState::Decorated;
    player->collectionStateDict["b"] = CollectionState::Decorated;
    // Two decorated themes are not enough when the event comes; the third is, and the single
    // update heard shows that the first event announced nothing.
    EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::COMPLETE_THEME);
    EXPECT_FALSE(energy_->Save()->isUnlockSuperCharge);
    player->collectionStateDict["c"] = CollectionState::Decorated;
    EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::COMPLETE_THEME);
    EXPECT_TRUE(energy_->Save()->isUnlockSuperCharge);
    ASSERT_EQ(updates.payloads.size(), 1u);
    EXPECT_TRUE(updates.payloads[0].isUnlock);
}

TEST_F(EnergyModuleTest, TheOfferOpensAfterTheFirstRefillOfARunOnly) {
    auto& offer = Make<OfferHost>("OfferHost");
    Pool::Get<kyv::Game>()->enableSuperCharge = true;
    EventDispatcher::RaiseEvent(nullptr, EnergyEvents::ON_REFILL_ENERGY);
    EXPECT_EQ(offer.shown, 0);  // not unlocked yet
    // The refill before the unlock did not use up the run's one offer, so the next refill shows it
    // and the one after does not.
    energy_->Save()->isUnlockSuperCharge = true;
    EventDispatcher::RaiseEvent(nullptr, EnergyEvents::ON_REFILL_ENERGY);
    EventDispatcher::RaiseEvent(nullptr, EnergyEvents::ON_REFILL_ENERGY);
    EXPECT_EQ(offer.shown, 1);
}

}  // namespace
}  // namespace kyv::test
