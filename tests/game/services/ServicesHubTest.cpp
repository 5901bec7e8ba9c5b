/*
 * Drives the services hub through launches, frames, pauses and restarts, and checks what it binds,
 * stores, raises and pushes. The fixture's hooks take effect during a launch, so tests set them
 * before calling Launch, then advance with Frames and look at what the probe heard, what the
 * stores hold or what a recording back-end received. The clock is frozen and moves only when a
 * test advances it, so stored times can be compared as exact text. The plain tests cover version
 * bookkeeping and variant names without a hub.
 */
#include <gtest/gtest.h>

#include <optional>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/save/SaveLog.h"
#include "game/services/ab_tests/UserVersionData.h"
#include "game/services/ab_tests/VariantName.h"
#include "game/services/hub/ServiceVersionBook.h"
#include "tests/game/services/HubFixture.h"
#include "tests/support/FrozenTestClock.h"

namespace KYV::test {
namespace {

using kyv::EventList;

// A back-end that keeps what the hub pushes.
class RecordingBackEnd : public IAnalyticEvent {
  public:
    struct Push {
        std::string name;
        float value = 0.0f;
    };
    void Init() override {}
    void Init(const AttributionEventConfig*) override {}
    void PushCachedEvents() override { ++cachedPushes; }
    // Keeps the name and value and drops the parameters; the test that cares about parameters
    // reads them from the log instead.
    void PushEvent(const std::string& eventName, float value, const AnalyticParams*) override {
        pushes.push_back({eventName, value});
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    bool IsDisable() const override { return false; }
    void SetIsDisable(bool) override {}

    std::vector<Push> pushes;
    int cachedPushes = 0;
};

// The test clock stands at 2025-03-01 09:00 local time when each test starts.
class ServicesHubTest : public HubFixture {
  protected:
    void SetUp() override {
        // Every moment these tests compare against is the test start, not the machine's time.
        eng::test::FreezeTestClock();
        HubFixture::SetUp();
    }
};

TEST_F(ServicesHubTest, TheFirstAccessorBindsTheLocalServicesOnceAndPoolsTheRecords) {
    // Runs while the hub exists but has not woken up. A single accessor is enough to bind the
    // services, yet IsServicesSetUp stays false until the launch goes on, so the two flags must
    // not be confused.
    beforeWake = [](ServicesController& services) {
        EXPECT_FALSE(services.IsBound());
        IDataService& first = services.DataSecure();
        EXPECT_TRUE(services.IsBound());
        EXPECT_FALSE(services.IsServicesSetUp());
        ServiceData* record = &services.GetServiceData();
        // Compared by address: the pool must hand out the hub's own record, since changes made to
        // a copy would never reach the hub.
        EXPECT_EQ(kyv::Pool::Get<ServiceData>().get(), record);
        EXPECT_NE(kyv::Pool::Get<AnalyticSaveData>(), nullptr);
        // Later accessors, and the wake-up, find everything bound already.
        EXPECT_EQ(&services.DataSecure(), &first);
        // Called only for their side effects. Had one of them bound the services again, the
        // record's address checked below could change.
        services.Json();
        services.DataNormal();
        EXPECT_EQ(&services.GetServiceData(), record);
    };
    Launch();
    EXPECT_TRUE(hub->IsServicesSetUp());
    EXPECT_EQ(kyv::Pool::Get<ServiceData>().get(), &hub->GetServiceData());
    EXPECT_EQ(hub->GetServiceData().installTime, "2025-03-01T09:00:00Z");
}

TEST_F(ServicesHubTest, InstallAndVersionBookkeepingAcrossLaunchesAndAnUpgrade) {
    Launch("1.2");
    EXPECT_TRUE(hub->IsNewInstall());
    Relaunch("1.2");
    EXPECT_FALSE(hub->IsNewInstall());
    // The clock has not moved yet, so the install and update times are the same moment.
    EXPECT_EQ(hub->GetServiceData().updateTime, "2025-03-01T09:00:00Z");

    eng::Clock::AdvanceDays(3);
    // The blank and the line break around the version are trimmed before it is stored. Three days
    // on, 1 March becomes 4 March in the update time, while the first version and the install time
    // stay.
    Relaunch(" 1.3\n");
    const ServiceData& upgraded = hub->GetServiceData();
    EXPECT_EQ(upgraded.firstVersion, "1.2");
    EXPECT_EQ(upgraded.currentVersion, "1.3");
    EXPECT_EQ(upgraded.installTime, "2025-03-01T09:00:00Z");
    EXPECT_EQ(upgraded.updateTime, "2025-03-04T09:00:00Z");
    // Ends the hub so that the check reads the saved record. The reference taken above belongs to
    // the hub and must not be used from here on.
    End();
    const std::optional<ServiceData> stored = StoredSecure<ServiceData>("ServiceData");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->currentVersion, "1.3");
}

TEST(ServiceVersionBookTest, LegacyInstallTimesAreRewrittenOnlyWhenTheyReadAsDates) {
    struct Case {
        const char* installTime;
        const char* afterUpgrade;
    };
    // In turn: no zone letter, a blank in place of the T, already in the wanted form, and text
    // that is no date. The last one is kept as it is instead of being replaced or emptied.
    const Case cases[] = {
        {"2024-05-01T13:45:10", "2024-05-01T13:45:10Z"},
        {"2024-05-01 13:45:10", "2024-05-01T13:45:10Z"},
        {"2024-05-01T13:45:10Z", "2024-05-01T13:45:10Z"},
        {"not a date", "not a date"},
    };
    const std::int64_t now = eng::CivilToTicks({2025, 1, 2, 3, 4, 5, 0});
    for (const Case& c : cases) {
        ServiceData data;
        data.firstVersion = "1.0";
        data.currentVersion = "1.0";
        data.installTime = c.installTime;
        ServiceVersionBook::Apply(data, "1.0", now);
        EXPECT_EQ(data.installTime, c.installTime) << "same version: nothing changes";
        EXPECT_FALSE(data.updateTime.has_value());
        // Only a changed version triggers the rewrite. The update time is written in every case,
        // even where the install time could not be read.
        ServiceVersionBook::Apply(data, "1.1", now);
        EXPECT_EQ(data.installTime, c.afterUpgrade);
        EXPECT_EQ(data.updateTime, "2025-01-02T03:04:05Z");
    }
}

TEST_F(ServicesHubTest, StartUpEventsAreReplayedAtStartInArrivalOrderWithTheHubAsSender) {
    // Raised while the hub is still launching, so it is queued behind the hub's own start-up
    // events.
    probeAwake = [this] { hub->RaiseInitEvent("Probe.EARLY"); };
    // A handler's own start-up event during the replay goes out at once, without argument.
    probeEvent = [this](const HeardEvent& heard) {
        // A replayed event carries an argument, one raised directly does not. The check ties the
        // nested event to the replay.
        if (heard.name == EventList::Service::SOCIAL_LOADED && heard.hasParam) {
            hub->RaiseInitEvent("Probe.DURING_REPLAY");
        }
    };
    Launch();
    EXPECT_EQ(hub->QueuedInitEvents(),
              (std::vector<std::string>{"Service.ANALYTICS_LOADED", "Service.SOCIAL_LOADED",
                                        "Service.INIT_AD_DONE", "Probe.EARLY"}));
    // Queued events reach no listener during the launch; the replay comes with the first frame.
    EXPECT_TRUE(probe->Heard().empty());

    Frames(1);
    // The start-up events, apart from the server-time cycle of the first frame and the
    // remote configuration's answer (its fetch starts on the analytics report).
    std::vector<HeardEvent> replayed;
    std::vector<std::string> order;
    for (const HeardEvent& heard : probe->Heard()) {
        if (heard.name != EventList::Service::UPDATE_TIME_SERVER &&
            heard.name != EventList::Service::REMOTE_CONFIG_LOADED) {
            replayed.push_back(heard);
            order.push_back(heard.name);
        }
    }
    // The nested event arrives between SOCIAL_LOADED and INIT_AD_DONE: it is sent at once and not
    // appended to the queue being replayed.
    EXPECT_EQ(order, (std::vector<std::string>{"Service.ANALYTICS_LOADED", "Service.SOCIAL_LOADED",
                                               "Probe.DURING_REPLAY", "Service.INIT_AD_DONE",
                                               "Probe.EARLY"}));
    for (const HeardEvent& heard : replayed) {
        if (heard.name == "Probe.DURING_REPLAY") {
            EXPECT_FALSE(heard.hasParam);
        } else {
            EXPECT_TRUE(heard.hasParam) << heard.name;
            EXPECT_EQ(heard.sender, hub) << heard.name;
        }
    }
    EXPECT_TRUE(hub->QueuedInitEvents().empty());

    // With the replay over, the same call sends directly: the second INIT_AD_DONE is heard without
    // a further frame and without an argument.
    hub->RaiseInitEvent(EventList::Service::INIT_AD_DONE);
    ASSERT_EQ(probe->Named(EventList::Service::INIT_AD_DONE).size(), 2u);
    EXPECT_FALSE(probe->Named(EventList::Service::INIT_AD_DONE).back().hasParam);
}

TEST_F(ServicesHubTest, TheHeartbeatRunsOnRealTimeAlsoAtTimeScaleZero) {
    Launch();
    // Scaled time now stands still, so a beat counted on it would never come.
    eng::Time::SetTimeScale(0.0f);
    // 59 frames bring no beat, two more bring the first, and another 120 the second and third:
    // roughly one beat in 60 frames. Stopping just short of and just past the mark leaves room for
    // rounding.
    Frames(59);
    EXPECT_TRUE(probe->Named(EventList::Service::COUNT_ONE_SEC).empty());
    Frames(2);
    ASSERT_EQ(probe->Named(EventList::Service::COUNT_ONE_SEC).size(), 1u);
    Frames(120);
    const std::vector<HeardEvent> beats = probe->Named(EventList::Service::COUNT_ONE_SEC);
    ASSERT_EQ(beats.size(), 3u);
    for (const HeardEvent& beat : beats) {
        EXPECT_TRUE(beat.hasParam);
        EXPECT_EQ(beat.sender, hub);
    }
}

TEST_F(ServicesHubTest, PauseSavesBothRecordsAndFlushesBothStoresResumeSavesNothing) {
    Launch();
    Frames(1);
    // These changes live in memory until the pause below writes them out.
    hub->GetServiceData().isNoAds = true;
    hub->GetAnalyticSaveData().AddData("first_open_unique", AnalyticDataParamType::Analytics);
    hub->DataNormal().SetInt("probe", 7);
    app->SetPaused(true);

    const std::optional<ServiceData> stored = StoredSecure<ServiceData>("ServiceData");
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->isNoAds);
    // The record is stored under "AnalyticEventData", which differs from its type's name. Reading
    // it under the type name would not find it.
    const std::optional<AnalyticSaveData> once =
        StoredSecure<AnalyticSaveData>("AnalyticEventData");
    ASSERT_TRUE(once.has_value());
    EXPECT_TRUE(once->IsPushedEvent("first_open_unique", AnalyticDataParamType::Analytics));
    EXPECT_EQ(StoredPlainInt("probe"), 7);
    EXPECT_EQ(StoredPlainInt("ServiceFirstTime"), 0);

    // Memory now says false and the store true. The store still saying true after the resume shows
    // that resuming did not save.
    hub->GetServiceData().isNoAds = false;
    app->SetPaused(false);
    EXPECT_TRUE(StoredSecure<ServiceData>("ServiceData")->isNoAds);
}

TEST_F(ServicesHubTest, QueuedWorkRunsInTheNextFrameUpdateInPostingOrder) {
    Launch();
    Frames(1);
    std::vector<int> ran;
    hub->MainThread().Post([&ran] { ran.push_back(1); });
    hub->MainThread().Post([&ran] { ran.push_back(2); });
    // Starts as true because the expected answer is false; the change to false in the last check
    // proves that the callback ran.
    bool loaded = true;
    hub->Ads()->Load(AdsEnum::REWARD,
                     [&loaded](const AdsEventArgs& args) { loaded = args.isSuccess; });
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(loaded) << "the placeholder never answers inside the call";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(loaded);
}

TEST_F(ServicesHubTest, AdCountMilestonesFireOnMultiplesWithTheRevenueSinceTheirLastFiring) {
    config->attributionEventConfig = std::make_shared<AttributionEventConfig>();
    // The number at the end of a name is its N and the middle part its advertisement kind.
    // Milestones that fire together are pushed in the order of these rows.
    for (const char* row : {"rev_inter_1", "rev_inter_5", "rev_inter_-1", "rev_inter_0",
                            "rev_reward_-2", "rev_banner_1"}) {
        config->attributionEventConfig->listData.push_back({row, {}});
    }
    Launch();
    auto recorder = std::make_shared<RecordingBackEnd>();
    hub->AddAnalyticsBackEnd(recorder);
    ServiceData& record = hub->GetServiceData();

    record.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.25f);
    // Drops what was pushed so far, so the counts below cover the milestone call alone.
    recorder->pushes.clear();
    // A count of 1 is a multiple of 1 and -1 but not of 5, and N = 0 never fires. Both milestones
    // that fire have now reported the 0.25.
    hub->PushEventMilestoneAd(RevAdType::INTER, 1);
    ASSERT_EQ(recorder->pushes.size(), 2u);
    EXPECT_EQ(recorder->pushes[0].name, "rev_inter_1");
    EXPECT_FLOAT_EQ(recorder->pushes[0].value, 0.25f);
    EXPECT_EQ(recorder->pushes[1].name, "rev_inter_-1");

    // Counts 2 to 4 fire the milestones of 1 and -1 again but not the one of 5, whose unreported
    // revenue keeps adding up.
    for (int count = 2; count <= 4; ++count) {
        hub->PushEventMilestoneAd(RevAdType::INTER, count);
    }
    record.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.5f);
    recorder->pushes.clear();
    // The sum is now 0.25 + 0.5 = 0.75. The milestones of 1 and -1 already reported 0.25 and push
    // the remaining 0.5; the one of 5 has reported nothing and pushes 0.75. Each milestone keeps
    // its own mark.
    hub->PushEventMilestoneAd(RevAdType::INTER, 5);
    ASSERT_EQ(recorder->pushes.size(), 3u);
    EXPECT_EQ(recorder->pushes[0].name, "rev_inter_1");
    EXPECT_FLOAT_EQ(recorder->pushes[0].value, 0.5f);
    EXPECT_EQ(recorder->pushes[1].name, "rev_inter_5");
    EXPECT_FLOAT_EQ(recorder->pushes[1].value, 0.75f) << "first firing: the whole sum";
    EXPECT_EQ(recorder->pushes[2].name, "rev_inter_-1");
    EXPECT_FLOAT_EQ(recorder->pushes[2].value, 0.5f);

    // A negative N fires on its multiples like N; the banner list is never evaluated by a
    // count of no ads; a count of 0 fires nothing.
    recorder->pushes.clear();
    // 3 is not a multiple of 2 and stays silent; 4 is, and gives the single push expected below.
    hub->PushEventMilestoneAd(RevAdType::REWARD, 3);
    hub->PushEventMilestoneAd(RevAdType::REWARD, 4);
    hub->PushEventMilestoneAd(RevAdType::INTER, 0);
    ASSERT_EQ(recorder->pushes.size(), 1u);
    EXPECT_EQ(recorder->pushes[0].name, "rev_reward_-2");
}

TEST_F(ServicesHubTest, WithoutAnEventTableNoAdCountMilestoneFires) {
    Launch();
    auto recorder = std::make_shared<RecordingBackEnd>();
    hub->AddAnalyticsBackEnd(recorder);
    hub->GetServiceData().OnAdRevenue(AdsEnum::INTERSTITIAL, 0.005f);
    // With a table holding rev_inter_1 this count would fire; here there is no row to match, so
    // the revenue is recorded without a push.
    hub->PushEventMilestoneAd(RevAdType::INTER, 1);
    EXPECT_TRUE(recorder->pushes.empty());
    EXPECT_TRUE(hub->MilestonesAd().empty());
}

TEST_F(ServicesHubTest, EveryPushReachesTheLoggingPlaceholderWithItsParameters) {
    // Created before the launch, so it is already listening when the events are logged.
    eng::LogCapture logs;
    Launch();
    AnalyticParams params;
    params["level"] = 3;
    params["result"] = true;
    // 1.5 has an exact binary form, so the float appears in the log without a tail of digits.
    params["time"] = 1.5f;
    hub->PushEvent("game_over", 1.0f, &params);
    hub->PushEvent("click_banner_ads", 1.0f, nullptr);
    // The caller's parameters come first and keep their JSON kinds, then the hub's common ones
    // follow. A null parameter pointer is accepted and leaves just the common ones.
    EXPECT_TRUE(logs.Contains(
        R"(AnalyticMockEvent game_over: {"level":3,"result":true,"time":1.5,"count":1,"Dx":1,)"
        R"("Dy":1,"cumulative_revenue":0.0})"));
    EXPECT_TRUE(logs.Contains(
        R"(AnalyticMockEvent click_banner_ads: {"count":1,"Dx":1,"Dy":1,"cumulative_revenue":0.0})"));
}

TEST_F(ServicesHubTest, TheLogIsKeptForSupportFromTheWakeUpOn) {
    // The kept log is shared by the whole process. It is emptied here so that older entries do not
    // count, and again at the end for the tests that follow.
    SaveLog::Clear();
    Launch();
    eng::Log::Warning("support probe");
    const std::vector<Logs> kept = SaveLog::GetLog();
    // Must stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().condition, "support probe");
    EXPECT_EQ(kept.back().type, Logs::kWarning);
    // The month comes first: this is 1 March, in a different format from the times in the service
    // record.
    EXPECT_EQ(kept.back().dateTime, "03/01/2025 09:00:00");
    End();
    // Counted after the hub has ended, so lines logged while it shuts down do not disturb the
    // comparison.
    const std::size_t count = SaveLog::Count();
    eng::Log::Warning("after the hub is gone");
    EXPECT_EQ(SaveLog::Count(), count) << "the subscription ends with the hub";
    SaveLog::Clear();
}

TEST(AbVariantValueTest, TheThirdPartWithoutItsFirstLetterIsTheValue) {
    // Split at the underscores, the third part is "v3"; without its first letter it reads 3. Parts
    // after the third are ignored.
    EXPECT_EQ(ServicesController::GetAbVersionValue("AB_20220414_v3"), 3);
    EXPECT_EQ(ServicesController::GetAbVersionValue("AB_20220414_v12_extra"), 12);
    eng::LogCapture logs;
    // A part that is no number, a missing part and an empty part all fall back to 1, with one log
    // line each. A caller cannot tell this 1 from a real "v1" by the value alone.
    EXPECT_EQ(ServicesController::GetAbVersionValue("AB_20220414_vx"), 1);
    EXPECT_EQ(ServicesController::GetAbVersionValue("AB_20220414"), 1);
    EXPECT_EQ(ServicesController::GetAbVersionValue("AB_20220414_"), 1);
    EXPECT_EQ(logs.Count("Version Ab is not a number"), 3);
}

TEST(AbVariantValueTest, TheDateIsTheSecondPartWhenItIsAWholeNumber) {
    struct Case {
        const char* name;
        std::size_t parts;
        std::optional<int> date;
    };
    // Empty parts count, so "AB__v1" has three parts and no date. "2022x" is refused as a whole
    // instead of being read as 2022.
    for (const Case& c : {Case{"AB_20220414_v3", 3, 20220414}, Case{"AB_20220414", 2, 20220414},
                          Case{"AB", 1, std::nullopt}, Case{"AB__v1", 3, std::nullopt},
                          Case{"AB_2022x_v1", 3, std::nullopt}}) {
        const VariantName parsed = ParseVariantName(c.name);
        EXPECT_EQ(parsed.parts.size(), c.parts) << c.name;
        EXPECT_EQ(parsed.Date(), c.date) << c.name;
        const UserVersion held{"1.0", c.name};
        // The held version returns a plain number, so a name without a date gives 0 here where the
        // parsed name gives no value.
        EXPECT_EQ(held.Date(), c.date.value_or(0)) << c.name;
    }
}

}  // namespace
}  // namespace KYV::test
