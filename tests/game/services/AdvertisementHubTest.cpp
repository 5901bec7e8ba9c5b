#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/services/analytics/EventCountModule.h"
#include "tests/game/services/HubFixture.h"
#include "tests/game/services/ScriptedAdsService.h"
#include "tests/support/HeardEvents.h"

namespace KYV::test {
namespace {

using kyv::EventList;
using Scripted = ScriptedAdsService;

// The hub over a scripted advertisement service, launched and past its first frame (the
// advertisement service is ready and the reload routine runs).
class AdvertisementHubTest : public HubFixture {
  protected:
    void LaunchWithAds() {
        beforeWake = [this](ServicesController& services) {
            ads = std::make_shared<Scripted>(services.MainThread());
            services.SetAdvertisementService(ads);
            services.onPushEvent = [this](const std::string& name) { pushed.push_back(name); };
        };
        Launch();
        // Quarter seconds: the frames' sums of real time stay exact.
        Frames(1, 0.25f);
        ASSERT_TRUE(hub->IsReloadingAds());
        pushed.clear();
    }
    static float Now() { return static_cast<float>(eng::Time::realtimeSinceStartup()); }
    int Pushed(const std::string& name) const {
        int count = 0;
        for (const std::string& each : pushed) {
            count += each == name ? 1 : 0;
        }
        return count;
    }
    // The lifetime count of an event, as the next launch would read it.
    void SetCount(const std::string& eventName, int count) {
        hub->DataNormal().SetInt(EventCountModule::GetSaveKey(eventName), count);
    }

    std::shared_ptr<Scripted> ads;
    std::vector<std::string> pushed;
};

TEST_F(AdvertisementHubTest, TheCooldownPassesWithoutAStartAndFromItsLengthOn) {
    LaunchWithAds();
    // No cooldown has started: any condition passes.
    EXPECT_FLOAT_EQ(hub->GetTimeShowFullAds(), -1.0f);
    EXPECT_TRUE(hub->IsCanShowFullAdsWithTime(1.0e9f));
    // A 180 s cooldown started at 100.0 s.
    Frames(399, 0.25f);
    ASSERT_FLOAT_EQ(Now(), 100.0f);
    hub->SetTimeShowFullAds(Now());
    Frames(719, 0.25f);
    EXPECT_FALSE(hub->IsCanShowFullAdsWithTime(180.0f)) << "at 279.75 s";
    int closed = 0;
    EXPECT_FALSE(hub->ShowFullAdsWithTime(
        180.0f, [&closed] { ++closed; }, nullptr, "x"));
    EXPECT_EQ(closed, 1) << "a refusal closes at once";
    Frames(1, 0.25f);
    EXPECT_TRUE(hub->IsCanShowFullAdsWithTime(180.0f)) << "at 280.0 s: equality passes";
    // Passed, but nothing loaded: refused by the service.
    ads->interstitialAnswer = Scripted::InterstitialAnswer::NotLoaded;
    EXPECT_FALSE(hub->IsCanShowFullAdsWithTime(180.0f));
}

TEST_F(AdvertisementHubTest, AnInterstitialAnswersOnALaterFrameAndAnnouncesTheFirst99) {
    LaunchWithAds();
    auto record = [&](const std::string& name) {
        std::vector<std::string> heard;
        const bool asked = hub->ShowFullAdsWithTime(
            0.0f, [&] { heard.push_back("close"); }, [&] { heard.push_back("shown"); }, name);
        EXPECT_TRUE(asked);
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        Frames(1);
        return heard;
    };
    SetCount("show_full_ad", 97);
    EXPECT_EQ(record("a"), (std::vector<std::string>{"shown", "close"}));
    EXPECT_EQ(record("b"), (std::vector<std::string>{"shown", "close"}));
    EXPECT_EQ(Pushed("show_full_ad"), 2);
    const auto announcements = probe->Named(EventList::Service::PUSH_SHOW_INTER);
    EXPECT_EQ(announcements.size(), 2u) << "98 and 99; the 100th is not announced";
    EXPECT_EQ(record("c"), (std::vector<std::string>{"shown", "close"}));
    EXPECT_EQ(probe->Named(EventList::Service::PUSH_SHOW_INTER).size(), 2u);
    EXPECT_EQ(Pushed("show_full_ad"), 3) << "still pushed";
    EXPECT_EQ(hub->GetEventCount("show_full_ad"), 100);
    EXPECT_FLOAT_EQ(hub->GetTimeShowFullAds(), Now()) << "a shown one starts the cooldown";

    // A failed one runs the "can't show" branch, then closes; the cooldown stays.
    ads->interstitialAnswer = Scripted::InterstitialAnswer::Failed;
    const float started = hub->GetTimeShowFullAds();
    std::vector<std::string> heard;
    hub->ShowFullAds([&] { heard.push_back("close"); }, [&] { heard.push_back("shown"); },
                     [&] { heard.push_back("failed"); }, "d");
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed", "close"}));
    EXPECT_FLOAT_EQ(hub->GetTimeShowFullAds(), started);
}

TEST_F(AdvertisementHubTest, TheAnnouncementCarriesTheCountAsItsFirstValue) {
    std::vector<std::int64_t> counts;
    LaunchWithAds();
    kyv::EventDispatcher::RegisterListener(
        this, EventList::Service::PUSH_SHOW_INTER,
        kyv::EventDispatcher::TypedCallback<EventParam>([&counts](const EventParam& param) {
            const auto* count = std::any_cast<std::int64_t>(&param.p0);
            counts.push_back(count != nullptr ? *count : -1);
        }));
    SetCount("show_full_ad", 98);
    hub->ShowFullAds("", nullptr);
    Frames(1);
    EXPECT_EQ(counts, std::vector<std::int64_t>{99});
    kyv::EventDispatcher::RemoveListenersOf(this);
}

TEST_F(AdvertisementHubTest, RewardedOutcomesReachExactlyOneCallbackOrNoneWhenNotLoaded) {
    struct Case {
        Scripted::RewardAnswer answer;
        std::vector<std::string> heard;
        int shows;
        int pushes;
    };
    const Case cases[] = {
        {Scripted::RewardAnswer::Watched, {"grant"}, 1, 1},
        {Scripted::RewardAnswer::Skipped, {"skip"}, 1, 1},
        {Scripted::RewardAnswer::Failed, {"skip"}, 1, 0},
        {Scripted::RewardAnswer::NotLoaded, {}, 0, 0},
    };
    LaunchWithAds();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        ads->rewardAnswer = c.answer;
        ads->shows.clear();
        pushed.clear();
        hub->SetTimeShowFullAds(-1.0f);
        std::vector<std::string> heard;
        hub->ShowRewardAds([&] { heard.push_back("grant"); }, [&] { heard.push_back("skip"); },
                           true);
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        Frames(3);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(ads->ShowCount(AdsEnum::REWARD), c.shows);
        EXPECT_EQ(Pushed("show_reward_ad"), c.pushes);
        // A shown one (rewarded or not) restarts the interstitial cooldown for this caller.
        EXPECT_EQ(hub->GetTimeShowFullAds() >= 0.0f, c.pushes == 1);
    }
    // No-ads bought does not stop rewarded advertisements.
    hub->GetServiceData().isNoAds = true;
    ads->rewardAnswer = Scripted::RewardAnswer::Watched;
    int granted = 0;
    hub->ShowRewardAds([&granted] { ++granted; }, nullptr, false);
    Frames(1);
    EXPECT_EQ(granted, 1);
    // Rewarded advertisements switched off for the player: granted at once, no analytics.
    hub->GetServiceData().isNoAdsReward = true;
    pushed.clear();
    ads->shows.clear();
    hub->ShowRewardAds([&granted] { ++granted; }, nullptr, false);
    EXPECT_EQ(granted, 2);
    EXPECT_TRUE(pushed.empty());
    EXPECT_TRUE(ads->shows.empty());
}

TEST_F(AdvertisementHubTest, EveryFifthRewardedBelowAHundredPushesItsRewardEvent) {
    LaunchWithAds();
    struct Case {
        int count;  // the count this one reaches
        bool pushes;
    };
    const Case cases[] = {{4, false}, {5, true}, {10, true}, {95, true}, {100, false}};
    for (const Case& c : cases) {
        SetCount("show_reward_ad", c.count - 1);
        pushed.clear();
        hub->ShowRewardAds(nullptr, nullptr, false);
        Frames(1);
        EXPECT_EQ(Pushed("reward_" + std::to_string(c.count)), c.pushes ? 1 : 0) << c.count;
        EXPECT_EQ(pushed.size(), c.pushes ? 2u : 1u) << c.count;
    }
}

// A service that answers one show twice (a late duplicate notice).
class TwiceAnsweringAds : public Scripted {
  public:
    using Scripted::Scripted;
    void Show(AdsEnum kind, ResultCallback showCallback) override {
        Scripted::Show(kind, showCallback);
        Scripted::Show(kind, showCallback);
    }
};

TEST_F(AdvertisementHubTest, ASecondAnswerToOneRequestGrantsNothingMore) {
    std::shared_ptr<TwiceAnsweringAds> twice;
    beforeWake = [&twice](ServicesController& services) {
        twice = std::make_shared<TwiceAnsweringAds>(services.MainThread());
        services.SetAdvertisementService(twice);
    };
    Launch();
    Frames(1);
    int granted = 0;
    int skipped = 0;
    hub->ShowRewardAds([&granted] { ++granted; }, [&skipped] { ++skipped; }, false);
    Frames(2);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(skipped, 0);
}

TEST_F(AdvertisementHubTest, TheBannerFollowsNoAdsAndAnnouncesItsStateAtOnce) {
    LaunchWithAds();
    kyv::test::Heard<bool> states(EventList::Ads::ON_BANNER_STATE_CHANGED);
    kyv::test::HeardPlain shown(EventList::Ads::ON_BANNER_LOADED_AND_SHOWED);
    const std::size_t showsBefore = ads->shows.size();

    // No-ads: a show is refused silently; a hide goes through and is announced.
    hub->GetServiceData().isNoAds = true;
    hub->SetActiveBanner(AdsEnum::BANNER_BOTTOM, true);
    EXPECT_TRUE(states.payloads.empty());
    EXPECT_EQ(ads->shows.size(), showsBefore);
    hub->SetActiveBanner(AdsEnum::BANNER_BOTTOM, false);
    EXPECT_EQ(states.payloads, std::vector<bool>{false});
    EXPECT_EQ(ads->hides, std::vector<AdsEnum>{AdsEnum::BANNER_BOTTOM});

    // No-ads switched off: saved, and the bottom banner shows; its state is announced in
    // the call, the service's answer on a later frame.
    hub->ActiveNoAds(false);
    EXPECT_EQ(states.payloads, (std::vector<bool>{false, true}));
    EXPECT_EQ(ads->ShowCount(AdsEnum::BANNER_BOTTOM), 1);
    EXPECT_EQ(shown.count, 0);
    Frames(1);
    EXPECT_EQ(shown.count, 1);
    // The store writes on its own thread: wait for it before reading the file.
    hub->WaitForSaves();
    EXPECT_FALSE(StoredSecure<ServiceData>(ServicesController::SERVICE_DATA_KEY)->isNoAds);
    hub->ActiveNoAds(true);
    hub->WaitForSaves();
    EXPECT_TRUE(StoredSecure<ServiceData>(ServicesController::SERVICE_DATA_KEY)->isNoAds);
    EXPECT_EQ(states.payloads.back(), false);
}

TEST_F(AdvertisementHubTest, TheReloadRoutineAsksEveryThreeSecondsAndSparesInterstitialsOnNoAds) {
    LaunchWithAds();
    // At the start: the banner once, then a rewarded and an interstitial load.
    EXPECT_EQ(ads->LoadCount(AdsEnum::BANNER_BOTTOM), 1);
    EXPECT_EQ(ads->LoadCount(AdsEnum::REWARD), 1);
    EXPECT_EQ(ads->LoadCount(AdsEnum::INTERSTITIAL), 1);
    hub->GetServiceData().isNoAds = true;
    ads->loads.clear();
    Frames(10 * 4, 0.25f);  // passes at 3, 6 and 9 s
    EXPECT_EQ(ads->LoadCount(AdsEnum::REWARD), 3);
    EXPECT_EQ(ads->LoadCount(AdsEnum::INTERSTITIAL), 0);
    EXPECT_EQ(ads->LoadCount(AdsEnum::BANNER_BOTTOM), 0);
}

}  // namespace
}  // namespace KYV::test
