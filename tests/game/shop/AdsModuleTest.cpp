#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "engine/log/LogCapture.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "tests/support/FrozenTestClock.h"

namespace kyv::test {
namespace {

using AdsEvents = EventList::Ads;

RewardData NoAdsMinutes(int minutes) {
    return RewardData(RewardUtils::NO_ADS, RewardTypes::Time, minutes);
}
RewardData NoAdsForever() {
    return RewardData(RewardUtils::NO_ADS, RewardTypes::Infinite, 0);
}

class AdsModuleTest : public AdsTest {
  protected:
    void SetUp() override {
        // Every moment these tests compare against is the test start, not the machine's time.
        eng::test::FreezeTestClock();
        AdsTest::SetUp();
    }
};

TEST_F(AdsModuleTest, NoAdsStatesMoveAsGrantedAndHoldAcrossARestart) {
    Launch();
    Heard<AdsEvents::NoAdsUpdatedData> updates(AdsEvents::NO_ADS_UPDATED);
    const std::int64_t start = TimeUtils::NowTicks();

    // off -> timed: a period of 60 minutes from now; the hub's copy goes on.
    adsModule_->AddRewardNoAds(NoAdsMinutes(60));
    EXPECT_TRUE(adsModule_->IsCountdownNoAds());
    EXPECT_EQ(adsModule_->Save()->lastActivateNoAdsTicks, start);
    EXPECT_EQ(adsModule_->Save()->noAdsDuration, 60);
    EXPECT_TRUE(hub_->GetServiceData().isNoAds);
    ASSERT_EQ(updates.payloads.size(), 1u);
    EXPECT_TRUE(updates.payloads[0].isNoAds);
    EXPECT_EQ(Countdown(adsModule_->NoAdsCountdown()), Minutes(60));

    // timed -> timed: 30 more with 10 left leaves 40, from the first start; no new update.
    Advance(Minutes(50));
    adsModule_->AddRewardNoAds(NoAdsMinutes(30));
    EXPECT_EQ(adsModule_->Save()->noAdsDuration, 90);
    EXPECT_EQ(adsModule_->Save()->lastActivateNoAdsTicks, start);
    EXPECT_EQ(adsModule_->GetNoAdsRemainingTime(), Minutes(40));
    EXPECT_EQ(Countdown(adsModule_->NoAdsCountdown()), Minutes(40));
    EXPECT_EQ(updates.payloads.size(), 1u);

    // A running period survives the restart: re-announced, its countdown re-registered.
    Advance(Minutes(10));
    RelaunchKeepingPlayer();
    EXPECT_TRUE(adsModule_->IsCountdownNoAds());
    EXPECT_TRUE(hub_->GetServiceData().isNoAds);
    EXPECT_EQ(Countdown(adsModule_->NoAdsCountdown()), Minutes(30));

    // One that ended while the game was closed is off after the next start-up.
    Advance(Minutes(31));
    RelaunchKeepingPlayer();
    EXPECT_FALSE(adsModule_->IsNoAds());
    EXPECT_EQ(adsModule_->Save()->noAdsDuration, 0);
    EXPECT_FALSE(hub_->GetServiceData().isNoAds);
    EXPECT_FALSE(Countdown(adsModule_->NoAdsCountdown()));
}

TEST_F(AdsModuleTest, InfiniteNoAdsStopsTheCountdownAndIgnoresEverythingAfter) {
    Launch();
    adsModule_->AddRewardNoAds(NoAdsMinutes(60));
    adsModule_->AddRewardNoAds(NoAdsForever());
    EXPECT_TRUE(adsModule_->IsInfiniteNoAds());
    EXPECT_FALSE(Countdown(adsModule_->NoAdsCountdown()));
    adsModule_->AddRewardNoAds(NoAdsMinutes(30));
    adsModule_->SetActiveNoAds(false, false);
    EXPECT_TRUE(adsModule_->IsInfiniteNoAds());
    EXPECT_EQ(adsModule_->Save()->noAdsDuration, -1);
    RelaunchKeepingPlayer();
    EXPECT_TRUE(adsModule_->IsInfiniteNoAds());
    EXPECT_TRUE(hub_->GetServiceData().isNoAds);
    EXPECT_FALSE(Countdown(adsModule_->NoAdsCountdown()));
}

TEST_F(AdsModuleTest, ATimedPeriodEndsWithItsCountdown) {
    Launch();
    Heard<AdsEvents::NoAdsTimerUpdatedData> ticks(AdsEvents::NO_ADS_TIMER_UPDATED);
    Heard<AdsEvents::NoAdsUpdatedData> updates(AdsEvents::NO_ADS_UPDATED);
    adsModule_->AddRewardNoAds(NoAdsMinutes(1));
    PlaySeconds(61);
    EXPECT_FALSE(adsModule_->IsNoAds());
    EXPECT_FALSE(hub_->GetServiceData().isNoAds);
    ASSERT_FALSE(ticks.payloads.empty());
    EXPECT_EQ(ticks.payloads.front().remainingTime, TimeSpan::FromSeconds(59));
    ASSERT_FALSE(updates.payloads.empty());
    EXPECT_FALSE(updates.payloads.back().isNoAds);
}

TEST_F(AdsModuleTest, RemainingMinutesAreNeverNegative) {
    Launch();
    EXPECT_EQ(adsModule_->GetNoAdsRemainingTimeInMinutes(), 0.0f);
    adsModule_->AddRewardNoAds(NoAdsMinutes(90));
    Advance(TimeSpan::FromSeconds(30));
    EXPECT_FLOAT_EQ(adsModule_->GetNoAdsRemainingTimeInMinutes(), 89.5f);
    adsModule_->AddRewardNoAds(NoAdsForever());
    EXPECT_EQ(adsModule_->GetNoAdsRemainingTimeInMinutes(), 0.0f);
}

// Lengths may come from outside (gift codes, the earlier app's data): a length of no
// minutes is refused, and a sum past the largest length stays there instead of wrapping
// into the "infinite" -1.
TEST_F(AdsModuleTest, OutsideLengthsAreCheckedAndTheSumSaturates) {
    Launch();
    eng::LogCapture log;
    for (int minutes : {0, -1, -5000}) {
        adsModule_->AddRewardNoAds(NoAdsMinutes(minutes));
        EXPECT_FALSE(adsModule_->IsNoAds()) << minutes;
        EXPECT_EQ(adsModule_->Save()->noAdsDuration, 0) << minutes;
    }
    EXPECT_TRUE(log.Contains("NoAds reward of -1 minutes ignored"));
    adsModule_->AddRewardNoAds(NoAdsMinutes(std::numeric_limits<int>::max() - 10));
    adsModule_->AddRewardNoAds(NoAdsMinutes(100));
    EXPECT_EQ(adsModule_->Save()->noAdsDuration, std::numeric_limits<int>::max());
    EXPECT_TRUE(adsModule_->IsCountdownNoAds());
    EXPECT_FALSE(adsModule_->IsInfiniteNoAds());
}

TEST_F(AdsModuleTest, ThePromotionComesEveryTenLevelsUnlessNoAdsIsForever) {
    Launch();
    struct Step {
        int level;
        int lastShownAfter;
    };
    const Step steps[] = {{9, 0}, {10, 10}, {19, 10}, {20, 20}, {25, 20}};
    for (const Step& step : steps) {
        Player().level = step.level;
        EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_SCREEN_HOME_SHOW);
        EXPECT_EQ(adsModule_->Save()->lastLevelShowNoAdsPromotion, step.lastShownAfter)
            << "level " << step.level;
    }
    // A timed period does not hold it back, and keeps its end.
    adsModule_->AddRewardNoAds(NoAdsMinutes(60));
    Player().level = 30;
    EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_SCREEN_HOME_SHOW);
    EXPECT_EQ(adsModule_->Save()->lastLevelShowNoAdsPromotion, 30);
    EXPECT_EQ(adsModule_->GetNoAdsRemainingTime(), Minutes(60));
    adsModule_->AddRewardNoAds(NoAdsForever());
    Player().level = 40;
    EventDispatcher::RaiseEvent(nullptr, EventList::UI::ON_SCREEN_HOME_SHOW);
    EXPECT_EQ(adsModule_->Save()->lastLevelShowNoAdsPromotion, 30);
}

TEST_F(AdsModuleTest, TheRewardedRoadGrantsFirstThenCountsAndReportsOnALaterFrame) {
    struct Case {
        Service::RewardAnswer answer;
        std::vector<std::string> heard;
        int watched;
    };
    const Case cases[] = {
        {Service::RewardAnswer::Watched, {"grant"}, 1},
        {Service::RewardAnswer::Skipped, {"skip"}, 0},
        {Service::RewardAnswer::Failed, {"skip"}, 0},
        {Service::RewardAnswer::NotLoaded, {}, 0},
    };
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        service_->rewardAnswer = c.answer;
        Player().watchRewardTime = 4;
        analytics_->events.clear();
        std::vector<std::string> heard;
        int watchedAtGrant = -1;
        adsModule_->ShowRewardAds(
            "tabsticker",
            [&] {
                heard.push_back("grant");
                watchedAtGrant = Player().watchRewardTime;
            },
            [&] { heard.push_back("skip"); });
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        app().RunFrames(2, kFrame);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(Player().watchRewardTime, 4 + c.watched);
        const auto reports = analytics_->Named("watch_reward");
        ASSERT_EQ(reports.size(), static_cast<std::size_t>(c.watched));
        if (c.watched == 1) {
            EXPECT_EQ(watchedAtGrant, 4) << "the grant runs before the count";
            EXPECT_EQ(std::get<int>(*reports[0].Find("watch_reward_time")), 5);
            EXPECT_EQ(std::get<std::string>(*reports[0].Find("reward_position")), "tabsticker");
        }
    }
    // Rewarded advertisements switched off for the player: granted at once, and counted.
    hub_->GetServiceData().isNoAdsReward = true;
    int granted = 0;
    adsModule_->ShowRewardAds("request_add_energy_ra", [&granted] { ++granted; }, {});
    EXPECT_EQ(granted, 1);
}

TEST_F(AdsModuleTest, TheGateChecksThemesThenNoAdsThenTheHubsCooldown) {
    adsConfig->levelEnableShowFullAds = 2;
    Launch();
    Pool::Get<Game>()->timeDelayFullAds = 180.0f;
    int completed = 0;
    int shown = 0;
    auto ask = [&] {
        completed = 0;
        shown = 0;
        adsModule_->ShowFullAds([&completed] { ++completed; }, [&shown] { ++shown; });
    };
    // Too few decorated themes: the continuation runs at once.
    Player().decoratedCollectionCount = 1;
    ask();
    EXPECT_EQ(completed, 1);
    // Enough themes, but the hub's cooldown started with the module.
    Player().decoratedCollectionCount = 2;
    ask();
    EXPECT_EQ(completed, 1);
    // Past the cooldown (180 s of real time) with no-ads on: at once again.
    app().RunFrames(181, 1.0f);
    adsModule_->AddRewardNoAds(NoAdsMinutes(5));
    ask();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(service_->ShowCount(KYV::AdsEnum::INTERSTITIAL), 0);
    // Open: nothing runs in the call; after the one-second break the interstitial is asked
    // for and answers on a later frame: shown, then the continuation.
    std::vector<std::int64_t> announced;  // what the game module reads from each announcement
    EventDispatcher::RegisterListener(
        this, EventList::Service::PUSH_SHOW_INTER,
        EventDispatcher::TypedCallback<KYV::EventParam>([&](const KYV::EventParam& param) {
            const auto* count = std::any_cast<std::int64_t>(&param.p0);
            announced.push_back(count != nullptr ? *count : -1);
        }));
    adsModule_->SetActiveNoAds(false, true);
    ask();
    EXPECT_EQ(completed, 0);
    app().RunFrames(30, kFrame);
    EXPECT_EQ(completed, 0) << "the break lasts a second";
    app().RunFrames(40, kFrame);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(service_->ShowCount(KYV::AdsEnum::INTERSTITIAL), 1);
    EXPECT_EQ(analytics_->Named("show_full_ad").size(), 1u);
    EXPECT_EQ(announced, std::vector<std::int64_t>{1});
    // The next one waits for the cooldown again.
    ask();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shown, 0);
    EventDispatcher::RemoveListenersOf(this);
}

TEST_F(AdsModuleTest, AFailedInterstitialStillRunsTheContinuationOnce) {
    interstitial = Service::InterstitialAnswer::Failed;
    Launch();
    Pool::Get<Game>()->timeDelayFullAds = 180.0f;
    app().RunFrames(181, 1.0f);
    int completed = 0;
    int shown = 0;
    adsModule_->ShowFullAds([&completed] { ++completed; }, [&shown] { ++shown; });
    app().RunFrames(90, kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace kyv::test
