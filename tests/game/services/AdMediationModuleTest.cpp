/*
 * Drives AdMediationModule over a fake mediation service and a fake pre-bid network and checks
 * which unit is loaded or shown and what the caller is told. A case creates the module with Make,
 * or with MakeReady once initialisation may be finished, calls Load or Show, and plays the service
 * by sending notices through sdk. Answers are posted to mainThread and reach the caller's list in
 * Drain, while timed work waits in delayed until RunDelayed. So a case has to drain before it
 * reads answers, and drain again after running the timers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/log/LogCapture.h"
#include "game/services/ads/AdMediationModule.h"
#include "tests/game/services/FakeMediationSdk.h"

namespace KYV::test {
namespace {

// The four ids share one type, so a swapped pair still compiles: the order is app, interstitial,
// banner, rewarded.
AdsPlatformConfig Ids(std::string app, std::string inter, std::string banner, std::string reward) {
    return AdsPlatformConfig{std::move(app), std::move(inter), std::move(banner),
                             std::move(reward)};
}

// Both platforms get the same ids, so the expected units do not depend on where the tests run.
AdsConfig Both(const AdsPlatformConfig& ids) {
    return AdsConfig{ids, ids};
}

// The answers a caller got, in order: "done", "done_no_skip", "fail", "fail_no_id".
std::string Name(const AdsEventArgs& args) {
    if (!args.isSuccess) {
        // A failure with a message is told apart from a plain one: the answer for a show with
        // nothing loaded carries text, a failed load or display does not.
        return args.message.empty() ? "fail" : "fail_no_id";
    }
    return args.isSkip ? "done" : "done_no_skip";
}

struct PushedEvent {
    std::string name;
    float value = 0.0f;
    AnalyticParams params;
};

// The module over the fake mediation service and pre-bid network, with its answers on a
// queue the test drains and its delayed work in a list the test runs.
class AdMediationModuleTest : public ::testing::Test {
  protected:
    void Make(const AdsPlatformConfig& main, std::vector<AdsConfigWithName> hack = {},
              PrebidAdsConfig prebidConfig = {}) {
        module = std::make_unique<AdMediationModule>(
            sdk, prebid, mainThread,
            [this](double seconds, std::function<void()> action) {
                // No time passes in these tests: the action is kept with its delay and runs when
                // the test calls RunDelayed.
                delayed.emplace_back(seconds, std::move(action));
            },
            nullptr, true);
        // Both revenue callbacks are set before Init, so they are in place before the service can
        // send a notice.
        module->onAdRevenueAction = [this](AdsEnum kind, float revenue) {
            revenues.emplace_back(kind, revenue);
        };
        module->onAttributionRevenue = [this](const AdRevenueReport& report) {
            attribution.push_back(report);
        };
        module->Init(
            hack, Both(main), prebidConfig, true, true, [this](bool ok) { initialised = ok; },
            [this](const std::string& name, float value, const AnalyticParams& params) {
                pushed.push_back({name, value, params});
            });
    }
    void MakeReady(const AdsPlatformConfig& main, std::vector<AdsConfigWithName> hack = {}) {
        Make(main, std::move(hack));
        sdk->FinishInit();
    }
    // The returned callback keeps a reference to answers, so the list has to outlive every answer
    // that may still arrive.
    IAdsService::ResultCallback Into(std::vector<std::string>& answers) {
        return [&answers](const AdsEventArgs& args) { answers.push_back(Name(args)); };
    }
    void Drain() { mainThread.Drain(); }
    void RunDelayed() {
        // The list is moved out first, since an action may schedule more work and growing delayed
        // during the loop would break the iteration; such work waits for the next call. The delays
        // themselves are ignored.
        auto due = std::move(delayed);
        delayed.clear();
        for (auto& [seconds, action] : due) {
            action();
        }
    }
    static std::vector<AdsConfigWithName> Sets(std::vector<AdsPlatformConfig> sets) {
        std::vector<AdsConfigWithName> named;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            named.push_back({"set" + std::to_string(i), Both(sets[i])});
        }
        return named;
    }

    std::shared_ptr<FakeMediationSdk> sdk = std::make_shared<FakeMediationSdk>();
    std::shared_ptr<FakePrebidNetwork> prebid = std::make_shared<FakePrebidNetwork>();
    // mainThread and delayed are declared before module, so they are destroyed after it and stay
    // usable while it goes down.
    eng::MainThreadDispatcher mainThread;
    std::vector<std::pair<double, std::function<void()>>> delayed;
    std::unique_ptr<AdMediationModule> module;
    bool initialised = false;
    std::vector<std::pair<AdsEnum, float>> revenues;
    std::vector<AdRevenueReport> attribution;
    std::vector<PushedEvent> pushed;
};

TEST_F(AdMediationModuleTest, WithoutAlternativesTheMainUnitsServeAndNothingRotates) {
    Make(Ids(" key ", " I ", "B\t", " R"));
    // Trimmed, each once, in the order banner, interstitial, rewarded.
    EXPECT_EQ(sdk->sdkKey, "key");
    EXPECT_EQ(sdk->initUnits, (std::vector<std::string>{"B", "I", "R"}));
    EXPECT_TRUE(sdk->extraParameters.empty());
    // Not initialised yet: every load and show fails, nothing is loaded.
    std::vector<std::string> answers;
    module->Load(AdsEnum::INTERSTITIAL, Into(answers));
    module->Show(AdsEnum::REWARD, Into(answers));
    EXPECT_FALSE(module->IsLoaded(AdsEnum::BANNER_BOTTOM));
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    Drain();
    EXPECT_EQ(answers, (std::vector<std::string>{"fail", "fail"}));
    EXPECT_TRUE(sdk->loads.empty());

    sdk->FinishInit();
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(sdk->consent);
    answers.clear();
    module->Load(AdsEnum::REWARD, Into(answers));
    EXPECT_EQ(sdk->loads, std::vector<std::string>{"reward:R"}) << "no cache unit on its own";
    sdk->notices.onRewardedLoadFailed("R", -5);
    EXPECT_EQ(module->CurrentConfig().rewardID, "R");
    module->Load(AdsEnum::REWARD, Into(answers));
    sdk->ready.insert("R");
    sdk->notices.onRewardedLoaded("R");
    module->Show(AdsEnum::REWARD, Into(answers));
    sdk->notices.onRewardReceived("R");
    sdk->notices.onRewardedHidden("R");
    Drain();
    // In order: the failed first load, the second load after the loaded notice, and the reward
    // notice for the show.
    EXPECT_EQ(answers, (std::vector<std::string>{"fail", "done", "done_no_skip"}));
    RunDelayed();
    Drain();
    EXPECT_EQ(answers.size(), 3u) << "the reward answered the show; the close adds nothing";
}

TEST_F(AdMediationModuleTest, AnEmptySdkKeyNeverInitialises) {
    // An empty key stops Init before a unit is prepared, yet a later Load is still answered.
    Make(Ids("", "I", "B", "R"));
    EXPECT_TRUE(sdk->initUnits.empty());
    std::vector<std::string> answers;
    module->Load(AdsEnum::BANNER_BOTTOM, Into(answers));
    Drain();
    EXPECT_EQ(answers, std::vector<std::string>{"fail"});
    EXPECT_FALSE(module->IsInit());
}

TEST_F(AdMediationModuleTest, FailedInterstitialLoadsRotateABCAndReloadAtMostThreeTimes) {
    // The alternatives carry interstitial ids alone, so the key and the other units still come
    // from the main set, and "main" itself is not used.
    MakeReady(Ids("key", "main", "B", "R"),
              Sets({Ids("", "a", "", ""), Ids("", "b", "", ""), Ids("", "c", "", "")}));
    EXPECT_EQ(sdk->extraParameters["disable_b2b_ad_unit_ids"], "a,b,c");
    EXPECT_EQ(sdk->unitParameters["b"]["disable_auto_retries"], "true");
    EXPECT_EQ(module->CurrentConfig().interstitialID, "a");
    module->Load(AdsEnum::INTERSTITIAL, nullptr);
    std::vector<std::string> current;
    // Each failure moves to the next unit and, up to three times, loads it: a fails and b loads, b
    // fails and c loads, c fails and a loads. The fourth failure moves on to b but starts no load,
    // which leaves one requested load and three reloads.
    for (int failure = 0; failure < 4; ++failure) {
        sdk->notices.onInterstitialLoadFailed(module->CurrentConfig().interstitialID, 204);
        current.push_back(module->CurrentConfig().interstitialID);
    }
    EXPECT_EQ(sdk->loads, (std::vector<std::string>{"inter:a", "inter:b", "inter:c", "inter:a"}));
    EXPECT_EQ(current, (std::vector<std::string>{"b", "c", "a", "b"}));
    EXPECT_EQ(module->LoadFullAdCount(), 3);
    // The hub's next routine pass loads the current one.
    module->Load(AdsEnum::INTERSTITIAL, nullptr);
    // The cap holds back automatic reloads, not a load that is asked for, so b is loaded here with
    // the count at its limit.
    EXPECT_EQ(sdk->loads.back(), "inter:b");

    // Shown from b: back to a at once, and the reload after the close loads a.
    sdk->ready.insert("b");
    sdk->notices.onInterstitialLoaded("b");
    std::vector<std::string> answers;
    module->Show(AdsEnum::INTERSTITIAL, Into(answers));
    EXPECT_EQ(sdk->shows, std::vector<std::string>{"inter:b"});
    EXPECT_EQ(module->CurrentConfig().interstitialID, "a");
    sdk->notices.onInterstitialHidden("b");
    EXPECT_EQ(sdk->loads.back(), "inter:a");
    Drain();
    EXPECT_EQ(answers, std::vector<std::string>{"done"});
}

TEST_F(AdMediationModuleTest, AKindWithOneAlternativeKeepsItThroughRotations) {
    MakeReady(Ids("key", "main", "B", "R"),
              Sets({Ids("", "", "", ""), Ids("", "only", "", ""), Ids("", "", "", "")}));
    // Sets with an empty interstitial id are left out, so the list has one entry and a step
    // forward wraps from index 0 back to 0.
    EXPECT_EQ(module->GetListHackId(AdsEnum::INTERSTITIAL), std::vector<std::string>{"only"});
    EXPECT_EQ(module->CurrentConfig().interstitialID, "only");
    EXPECT_FALSE(module->IsHaveMediationHack(AdsEnum::REWARD));
    for (int i = 0; i < 3; ++i) {
        module->CheckResetHackIdIndex(AdsEnum::INTERSTITIAL);
        EXPECT_EQ(module->CurrentConfig().interstitialID, "only");
    }
    // The main interstitial id is not prepared; the others are.
    EXPECT_EQ(sdk->initUnits, (std::vector<std::string>{"only", "B", "R"}));
}

TEST_F(AdMediationModuleTest, ALoadWhileLoadingOrLoadedAnswersOnlyWhereItMust) {
    MakeReady(Ids("key", "I", "B", "R"));
    std::vector<std::string> first;
    std::vector<std::string> second;
    module->Load(AdsEnum::INTERSTITIAL, Into(first));
    module->Load(AdsEnum::INTERSTITIAL, Into(second));
    EXPECT_EQ(sdk->loads, std::vector<std::string>{"inter:I"}) << "one load runs";
    sdk->notices.onInterstitialLoaded("I");
    Drain();
    EXPECT_TRUE(first.empty()) << "replaced, never answered";
    EXPECT_EQ(second, std::vector<std::string>{"done"});

    // A rewarded load while its unit is loaded: no result at all.
    sdk->ready.insert("R");
    std::vector<std::string> rewarded;
    module->Load(AdsEnum::REWARD, Into(rewarded));
    Drain();
    EXPECT_TRUE(rewarded.empty());
    EXPECT_EQ(sdk->loads.size(), 1u);
    // An interstitial already loaded answers done without a new load.
    sdk->ready.insert("I");
    module->Load(AdsEnum::INTERSTITIAL, Into(first));
    Drain();
    EXPECT_EQ(first, std::vector<std::string>{"done"});
    // Unreachable network: nothing counts as loaded.
    sdk->reachable = false;
    EXPECT_FALSE(module->IsLoaded(AdsEnum::INTERSTITIAL));
    EXPECT_FALSE(module->IsLoaded(AdsEnum::REWARD));
}

TEST_F(AdMediationModuleTest, TheCacheRewardedUnitStandsBesideTheRotatingOnes) {
    // With alternatives present, the main rewarded id becomes the cache unit and is prepared and
    // loaded too, whereas a main interstitial id would be dropped.
    MakeReady(Ids("key", "I", "B", "main_r"), Sets({Ids("", "", "", "r1"), Ids("", "", "", "r2")}));
    EXPECT_EQ(module->CacheRewardId(), "main_r");
    EXPECT_EQ(sdk->initUnits, (std::vector<std::string>{"r1", "r2", "main_r", "B", "I"}));
    EXPECT_EQ(module->CurrentConfig().rewardID, "r1");
    module->Load(AdsEnum::REWARD, nullptr);
    EXPECT_EQ(sdk->loads, (std::vector<std::string>{"reward:main_r", "reward:r1"}));
    // A failure of the cache unit does not rotate; one of the current unit does.
    sdk->notices.onRewardedLoadFailed("main_r", 1);
    EXPECT_EQ(module->CurrentConfig().rewardID, "r1");
    sdk->notices.onRewardedLoadFailed("r1", 1);
    EXPECT_EQ(module->CurrentConfig().rewardID, "r2");
    // Only the cache unit is ready: it is shown, and its notices answer the caller.
    sdk->ready.insert("main_r");
    // Loaded means that either unit is ready: the current r2 is not, the cache unit is.
    EXPECT_TRUE(module->IsLoaded(AdsEnum::REWARD));
    std::vector<std::string> answers;
    module->Show(AdsEnum::REWARD, Into(answers));
    EXPECT_EQ(sdk->shows, std::vector<std::string>{"reward:main_r"});
    EXPECT_EQ(module->CurrentConfig().rewardID, "r2") << "showing the cache unit keeps the index";
    sdk->notices.onRewardReceived("main_r");
    Drain();
    EXPECT_EQ(answers, std::vector<std::string>{"done_no_skip"});
    // Shown from r2: back to r1.
    sdk->ready.insert("r2");
    module->Show(AdsEnum::REWARD, nullptr);
    EXPECT_EQ(module->CurrentConfig().rewardID, "r1");
    // Nothing ready at all.
    module->Show(AdsEnum::REWARD, Into(answers));
    Drain();
    EXPECT_EQ(answers.back(), "fail_no_id") << "the not-loaded answer carries that text";
}

// A rewarded advertisement closed before its reward answers once: skipped after the
// grace, or granted when the reward notice comes late but within it.
TEST_F(AdMediationModuleTest, ARewardedCloseBeforeTheRewardAnswersOnceAfterAGrace) {
    MakeReady(Ids("key", "I", "B", "R"));
    struct Case {
        const char* name;
        std::vector<std::string> notices;  // in arrival order; "grace" lets the grace pass
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {"closed early", {"hidden", "grace"}, {"done"}},
        {"late reward", {"hidden", "reward", "grace"}, {"done_no_skip"}},
        {"reward first", {"reward", "hidden", "grace"}, {"done_no_skip"}},
        {"display failed", {"failed", "grace"}, {"fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The module is shared by the cases, so the unit has to be made ready again for each show.
        sdk->ready.insert("R");
        std::vector<std::string> answers;
        module->Show(AdsEnum::REWARD, Into(answers));
        for (const std::string& notice : c.notices) {
            if (notice == "hidden") {
                sdk->notices.onRewardedHidden("R");
            } else if (notice == "reward") {
                sdk->notices.onRewardReceived("R");
            } else if (notice == "failed") {
                sdk->notices.onRewardedDisplayFailed("R", 3);
            } else {
                Drain();
                // Read after a Drain and before the timers run: an early close must still be
                // unanswered, while a reward or a failed display has already answered. Hence the
                // list is empty exactly for the case that expects "done".
                EXPECT_EQ(answers.empty(), c.answers.front() == "done") << "waits for the grace";
                RunDelayed();
            }
        }
        // The timer posts its answer to the queue, so it takes another Drain to see it.
        Drain();
        EXPECT_EQ(answers, c.answers);
    }
    // A newer show's callback is not answered by an older close's timer.
    sdk->ready.insert("R");
    std::vector<std::string> older;
    module->Show(AdsEnum::REWARD, Into(older));
    // This close starts a timer for the older show, and the next show takes over before it runs.
    // RunDelayed then fires that timer, and newer has to stay empty until its own reward notice.
    sdk->notices.onRewardedHidden("R");
    sdk->ready.insert("R");
    std::vector<std::string> newer;
    module->Show(AdsEnum::REWARD, Into(newer));
    RunDelayed();
    Drain();
    EXPECT_TRUE(newer.empty());
    sdk->notices.onRewardReceived("R");
    Drain();
    EXPECT_EQ(newer, std::vector<std::string>{"done_no_skip"});
}

TEST_F(AdMediationModuleTest, RevenueGoesToTheRecordAnalyticsAndAttribution) {
    MakeReady(Ids("key", "I", "B", "R"));
    sdk->notices.onRevenuePaid("I", 0.0125, "net", "INTER", "place");
    sdk->notices.onRevenuePaid("B", 0.001, "net2", "BANNER", "");
    sdk->notices.onRevenuePaid("R", 0.02, "net", "REWARDED", "");
    // A unit id that matches none of the three is counted as a banner and named plain "rev".
    sdk->notices.onRevenuePaid("other", 0.5, "net", "X", "");
    ASSERT_EQ(revenues.size(), 4u);
    // The record takes the amount as a float, hence 0.0125f; the parameters and the attribution
    // report keep the double, so those are compared with 0.0125 exactly.
    EXPECT_EQ(revenues[0], std::make_pair(AdsEnum::INTERSTITIAL, 0.0125f));
    EXPECT_EQ(revenues[1].first, AdsEnum::BANNER_BOTTOM);
    EXPECT_EQ(revenues[2].first, AdsEnum::REWARD);
    EXPECT_EQ(revenues[3].first, AdsEnum::BANNER_BOTTOM);
    // Four notices with three events each: one for the kind, one for the total and one impression.
    ASSERT_EQ(pushed.size(), 12u);
    std::vector<std::string> names;
    for (const PushedEvent& event : pushed) {
        names.push_back(event.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"rev_full_ad", "rev_all_ad", "ad_impression",
                                               "rev_banner_ad", "rev_all_ad", "ad_impression",
                                               "rev_reward_ad", "rev_all_ad", "ad_impression",
                                               "rev", "rev_all_ad", "ad_impression"}));
    // The triplet of the interstitial, with its parameters in order.
    const auto keys = [](const AnalyticParams& params) {
        std::vector<std::string> all;
        for (const auto& [key, value] : params) {
            all.push_back(key);
        }
        return all;
    };
    EXPECT_FLOAT_EQ(pushed[0].value, 0.0125f);
    EXPECT_EQ(keys(pushed[0].params),
              (std::vector<std::string>{"revenue", "ad_unit_id", "network_name"}));
    EXPECT_EQ(std::get<double>(pushed[0].params.find("revenue")->second), 0.0125);
    EXPECT_EQ(std::get<std::string>(pushed[0].params.find("ad_unit_id")->second), "I");
    EXPECT_EQ(keys(pushed[1].params), (std::vector<std::string>{"ad_type", "network_name"}));
    // The second event carries the name of the first as ad_type, which ties the shared total to
    // its kind.
    EXPECT_EQ(std::get<std::string>(pushed[1].params.find("ad_type")->second), "rev_full_ad");
    EXPECT_EQ(keys(pushed[2].params),
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                        "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(pushed[2].params.find("ad_source")->second), "net");
    EXPECT_EQ(std::get<std::string>(pushed[2].params.find("ad_format")->second), "INTER");
    EXPECT_EQ(std::get<double>(pushed[2].params.find("value")->second), 0.0125);
    EXPECT_EQ(std::get<std::string>(pushed[2].params.find("currency")->second), "USD");
    ASSERT_EQ(attribution.size(), 4u);
    EXPECT_EQ(attribution[0].currency, "USD");
    EXPECT_EQ(attribution[0].placement, "place");
    EXPECT_EQ(attribution[0].revenue, 0.0125);
}

TEST_F(AdMediationModuleTest, NoticesFromAnotherThreadWaitForTheMainThread) {
    MakeReady(Ids("key", "I", "B", "R"));
    std::vector<std::string> answers;
    module->Load(AdsEnum::INTERSTITIAL, Into(answers));
    // join returns after both notices have been sent, so the empty list below shows that they were
    // queued, not that the thread had yet to run.
    std::thread([this] {
        sdk->notices.onInterstitialLoaded("I");
        sdk->notices.onRevenuePaid("I", 0.01, "net", "INTER", "");
    }).join();
    EXPECT_TRUE(revenues.empty());
    Drain();  // the notices run; their answer is posted again
    EXPECT_EQ(revenues.size(), 1u);
    EXPECT_TRUE(answers.empty());
    // Drain takes what was queued when it began, so an answer posted by a notice needs this second
    // call.
    Drain();
    EXPECT_EQ(answers, std::vector<std::string>{"done"});
}

TEST_F(AdMediationModuleTest, ThePrebidNetworkGoesBeforeTheFirstLoadsAndNeverStopsOne) {
    // The pre-bid ids differ from the service's own, so the checks can tell which side got which:
    // the request goes out for pi, its result is set on I.
    PrebidAdsConfig prebidIds{Ids("pb", "pi", "pbb", "pr"), Ids("pb", "pi", "pbb", "pr")};
    Make(Ids("key", "I", "B", "R"), {}, prebidIds);
    sdk->FinishInit();
    EXPECT_EQ(prebid->appId, "pb");
    module->Load(AdsEnum::INTERSTITIAL, nullptr);
    ASSERT_EQ(prebid->requests.size(), 1u);
    EXPECT_EQ(prebid->requests[0].unitId, "pi");
    EXPECT_EQ(prebid->requests[0].width, 320);
    EXPECT_EQ(prebid->requests[0].height, 480);
    EXPECT_TRUE(sdk->loads.empty()) << "the load waits for the pre-bid answer";
    prebid->requests[0].answer(PrebidAnswer{false, "", "timeout"});
    EXPECT_EQ(sdk->localParameters["I"]["prebid_ad_error"], "timeout");
    EXPECT_EQ(sdk->loads, std::vector<std::string>{"inter:I"});
    // Later interstitial loads go straight to the service.
    sdk->notices.onInterstitialLoadFailed("I", 1);
    EXPECT_EQ(prebid->requests.size(), 1u);
    EXPECT_EQ(sdk->loads.size(), 2u);
    // Every banner load asks for a 320 x 50 bid; the banner is created transparent and
    // shown white.
    std::vector<std::string> answers;
    module->Load(AdsEnum::BANNER_TOP, Into(answers));
    ASSERT_EQ(prebid->requests.size(), 2u);
    EXPECT_EQ(prebid->requests[1].width, 320);
    EXPECT_EQ(prebid->requests[1].height, 50);
    prebid->requests[1].answer(PrebidAnswer{true, "bid", ""});
    EXPECT_EQ(sdk->localParameters["B"]["prebid_ad_response"], "bid");
    ASSERT_EQ(sdk->banners.size(), 1u);
    EXPECT_EQ(sdk->banners[0].second, BannerPosition::TopCenter);
    EXPECT_EQ(sdk->bannerColors["B"], 0x00000000u);
    module->Show(AdsEnum::BANNER_TOP, Into(answers));
    EXPECT_EQ(sdk->bannerColors["B"], 0xFFFFFFFFu);
    module->Hide(AdsEnum::BANNER_TOP);
    EXPECT_EQ(sdk->hiddenBanners, std::vector<std::string>{"B"});
    Drain();
    // One answer for the load and one for the show; no loaded notice was sent for the banner, and
    // Hide takes no callback.
    EXPECT_EQ(answers, (std::vector<std::string>{"done", "done"}));
    // The banner's height: density-independent units times the density.
    EXPECT_FLOAT_EQ(module->GetBannerHeight(), 150.0f);
}

}  // namespace
}  // namespace KYV::test
