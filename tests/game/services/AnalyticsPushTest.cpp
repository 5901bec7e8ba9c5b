/*
 * Drives event pushes through the hub and checks what comes out at both ends: a recorded analytics
 * service, which gets cleaned names and converted parameters, and an extra back-end, which gets
 * the raw pushes. The set-up double decides when the SDK is ready, so caching, flushing and
 * dropping can be stepped through. Configuration and hooks have to be filled in before LaunchWith,
 * since the hub reads them while it starts. Restart tests wait for the saves or relaunch over the
 * same store, and the retention tests move a frozen clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/log/LogCapture.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/host/EventController.h"
#include "game/core/registry/Pool.h"
#include "game/services/analytics/AnalyticsServiceModule.h"
#include "game/services/analytics/AttributionAnalyticModule.h"
#include "game/services/analytics/BaseAnalyticModule.h"
#include "tests/game/services/HubFixture.h"

namespace KYV::test {
namespace {

using kyv::EventList;

// An analytics SDK set-up that becomes ready when the test says so.
class SwitchableSetUp : public ISetUpSdkService {
  public:
    // The callback is only kept, not called, so the set-up stays pending until Finish.
    void Init(std::function<void(bool)> callback) override { callback_ = std::move(callback); }
    SdkState GetState() override { return state; }
    bool IsReady() override { return state == SdkState::Initialized; }
    // The state changes before the callback runs, so code that asks IsReady from inside the
    // callback already sees the new answer. Without an earlier Init only the state changes.
    void Finish(bool ready) {
        state = ready ? SdkState::Initialized : SdkState::FailInit;
        if (callback_) {
            callback_(ready);
        }
    }
    SdkState state = SdkState::Initializing;

  private:
    std::function<void(bool)> callback_;
};

// The analytics service as the back-end hands events to it.
class RecordingService : public IAnalyticsService {
  public:
    struct Sent {
        std::string name;
        std::vector<AnalyticsServiceParam> params;
        // The parameter of that name as an integer, or -1.
        std::int64_t Int(const std::string& key) const {
            for (const AnalyticsServiceParam& param : params) {
                if (param.name == key) {
                    // A parameter that exists but holds another type makes std::get throw, which
                    // fails the test instead of passing as -1.
                    return std::get<std::int64_t>(param.value);
                }
            }
            return -1;
        }
        std::vector<std::string> Keys() const {
            std::vector<std::string> keys;
            for (const AnalyticsServiceParam& param : params) {
                keys.push_back(param.name);
            }
            return keys;
        }
    };
    void LogEvent(const std::string& eventName,
                  std::vector<AnalyticsServiceParam> params) override {
        sent.push_back({eventName, std::move(params)});
    }
    void SetUserProperty(const std::string& name, const std::string& property) override {
        properties.push_back(name + "=" + property);
    }
    // Both id requests answer at once with nothing, so no test over this double depends on an
    // identifier.
    void RequestAppInstanceId(std::function<void(std::optional<std::string>)> done) override {
        done(std::nullopt);
    }
    void RequestSessionId(std::function<void(std::optional<std::int64_t>)> done) override {
        done(std::nullopt);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& event : sent) {
            names.push_back(event.name);
        }
        return names;
    }
    std::vector<Sent> sent;
    std::vector<std::string> properties;
};

// A back-end after the hub's own that keeps every push with its parameters.
class KeepingBackEnd : public IAnalyticEvent {
  public:
    void Init() override {}
    void Init(const AttributionEventConfig*) override {}
    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value,
                   const AnalyticParams* param) override {
        // The parameters are copied because the pointer belongs to the caller and may not outlive
        // the push. A null pointer becomes an empty set, so Keys works on such a push too.
        pushes.emplace_back(eventName, value, param != nullptr ? *param : AnalyticParams{});
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    bool IsDisable() const override { return false; }
    void SetIsDisable(bool) override {}

    // Keys come in the dictionary's own iteration order, which the tests compare, so a change of
    // container or of insertion order shows up here. An index past the last push throws.
    std::vector<std::string> Keys(std::size_t index) const {
        std::vector<std::string> keys;
        for (const auto& [key, value] : pushes.at(index).param) {
            keys.push_back(key);
        }
        return keys;
    }
    std::vector<AnalyticEventData> pushes;
};

// A typed event with a parameter of its own named like a common one.
class PlacedEvent : public AnalyticEvent {
  public:
    std::string Name() const override { return "placed"; }
    AnalyticParams GetParams() const override {
        AnalyticParams params;
        params["position"] = std::string("shop");
        return params;
    }
};

// The hub over a fresh store, its analytics service recorded and its SDK set-up switched by
// the test. The clock stands at noon local time (retention counts calendar dates, so the
// test starts far from a date change) until a test moves it.
class AnalyticsPushTest : public HubFixture {
  protected:
    void SetUp() override {
        HubFixture::SetUp();
        eng::Clock::FreezeLocal({2025, 6, 3, 12, 0, 0});
    }
    void TearDown() override {
        HubFixture::TearDown();
        eng::Clock::Unfreeze();
    }

    // The set-up's state is chosen before Launch, so with true the hub finds a ready SDK from the
    // start. The keeping back-end is added only afterwards: it sees no push made during the
    // launch, and its first entry is the test's own first push.
    void LaunchWith(bool sdkReady) {
        service = std::make_shared<RecordingService>();
        setUp = std::make_shared<SwitchableSetUp>();
        if (sdkReady) {
            setUp->state = SdkState::Initialized;
        }
        beforeWake = [this](ServicesController& servicesHub) {
            servicesHub.SetAnalyticsService(service);
            servicesHub.SetAnalyticsSetUp(setUp);
            // Runs inside the wake hook, after the doubles are installed, so a test can prepare
            // the store before the hub reads it. It has to be set before LaunchWith is called.
            if (beforeServices) {
                beforeServices(servicesHub);
            }
        };
        Launch();
        backEnd = std::make_shared<KeepingBackEnd>();
        hub->AddAnalyticsBackEnd(backEnd);
    }
    // A missing key gives a default value, 0 or an empty string, so a check against such a value
    // cannot tell missing from present. A value of another type throws.
    template <typename T>
    static T Param(const AnalyticEventData& event, const std::string& key) {
        const AnalyticValue* value = event.Find(key);
        return value != nullptr ? std::get<T>(*value) : T{};
    }

    std::shared_ptr<RecordingService> service;
    std::shared_ptr<SwitchableSetUp> setUp;
    std::shared_ptr<KeepingBackEnd> backEnd;
    std::function<void(ServicesController&)> beforeServices;
};

TEST_F(AnalyticsPushTest, CommonParametersFollowTheCallersInOrderAndTheCountSurvivesARestart) {
    LaunchWith(true);
    AnalyticParams params;
    params["level"] = 3;
    params["count"] = 99;
    params["result"] = true;
    hub->PushEvent("game_over", 1.0f, &params);
    // This overload takes the position as its second argument, and it is added after the common
    // parameters, as the last key.
    hub->PushEvent("game_over", std::string("level_end"), 1.0f, &params);

    ASSERT_EQ(backEnd->pushes.size(), 2u);
    EXPECT_EQ(backEnd->Keys(0), (std::vector<std::string>{"level", "count", "result", "Dx", "Dy",
                                                          "cumulative_revenue"}))
        << "a caller's own count is replaced in place";
    EXPECT_EQ(Param<int>(backEnd->pushes[0], "count"), 1);
    EXPECT_EQ(Param<int>(backEnd->pushes[1], "count"), 2);
    EXPECT_EQ(backEnd->Keys(1).back(), "position");
    EXPECT_EQ(Param<std::string>(backEnd->pushes[1], "position"), "level_end");
    EXPECT_EQ(std::get<int>(params["count"]), 99) << "the caller's dictionary is not changed";
    // The save is written in the background, so the stored count can be read only after the wait.
    hub->SaveData();
    hub->WaitForSaves();
    EXPECT_EQ(StoredPlainInt("EventCount.game_over"), 2);

    // The analytics service gets its value and currency first; "level" is the value.
    ASSERT_EQ(service->sent.size(), 2u);
    EXPECT_EQ(service->sent[0].Keys(),
              (std::vector<std::string>{"value", "currency", "level", "count", "result", "Dx", "Dy",
                                        "cumulative_revenue"}));
    // "level" was passed as the int 3 and comes out as the double 3.0 in "value", while "level"
    // itself is still sent further down the list.
    EXPECT_DOUBLE_EQ(std::get<double>(service->sent[0].params[0].value), 3.0);
    EXPECT_EQ(service->sent[0].Int("result"), 1) << "a bool goes as 1 or 0";

    // A typed event keeps its own "position"; a custom-parameter function wins over all.
    hub->GetServiceData().SetDictEventParam("placed", [] {
        AnalyticParams extra;
        extra["count"] = 7;
        return extra;
    });
    hub->PushEvent(PlacedEvent());
    EXPECT_EQ(Param<std::string>(backEnd->pushes.back(), "position"), "shop");
    EXPECT_EQ(Param<int>(backEnd->pushes.back(), "count"), 7);

    // The relaunched hub does not know the earlier back-end, so a new one is added. The count goes
    // on from the stored 2 to 3.
    Relaunch();
    backEnd = std::make_shared<KeepingBackEnd>();
    hub->AddAnalyticsBackEnd(backEnd);
    hub->PushEvent("game_over", 1.0f, nullptr);
    EXPECT_EQ(Param<int>(backEnd->pushes.back(), "count"), 3);
}

TEST_F(AnalyticsPushTest, EventsWaitForTheSdkAndGoOutOnceInPushOrderWithTheirOwnCounts) {
    eng::LogCapture logs;
    LaunchWith(false);
    // The pushes are "tap", "open shop-now", "tap", so the cached counts are 1, 1 and 2. The name
    // with a space and a hyphen is there to show both becoming underscores when it is sent.
    for (int i = 0; i < 3; ++i) {
        hub->PushEvent(i == 1 ? "open shop-now" : "tap", 1.0f, nullptr);
    }
    hub->SetUserProperty("Level", "4");
    EXPECT_TRUE(service->sent.empty());
    EXPECT_EQ(logs.CountStartingWith("Analytics service not ready, cached: "), 3)
        << "a push while the SDK is not ready does not put the cache through again";
    EXPECT_EQ(backEnd->pushes.size(), 3u) << "the other back-ends are not held up";

    setUp->Finish(true);
    Frames(1);  // "Service.ANALYTICS_LOADED" flushes the caches
    // After them, the remote configuration's answer (none here) is reported.
    ASSERT_GE(service->sent.size(), 3u);
    // Cuts off whatever was reported after the flush, so the names can be compared exactly and the
    // next push has to bring the size to 4.
    service->sent.resize(3);
    ASSERT_EQ(service->Names(), (std::vector<std::string>{"tap", "open_shop_now", "tap"}));
    EXPECT_EQ(service->sent[0].Int("count"), 1);
    EXPECT_EQ(service->sent[2].Int("count"), 2) << "each keeps the count of its own push";
    EXPECT_EQ(service->properties, (std::vector<std::string>{"Level=4"}))
        << "properties follow the cached events";
    hub->PushEvent("tap", 1.0f, nullptr);
    EXPECT_EQ(service->sent.size(), 4u) << "nothing is sent twice";
}

TEST_F(AnalyticsPushTest, AfterAFailedSetUpTheCacheKeepsOnlyTheNewestEvents) {
    LaunchWith(false);
    setUp->Finish(false);
    const std::size_t limit = AnalyticsServiceModule::kMaxCachedEvents;
    // Pushes e0 up to e(limit + 9), ten more than fit. Dropping e0 to e9 leaves exactly the limit,
    // from e10 on.
    for (std::size_t i = 0; i < limit + 10; ++i) {
        hub->PushEvent("e" + std::to_string(i), 1.0f, nullptr);
    }
    EXPECT_EQ(hub->AnalyticsServiceModule()->CachedEventCount(), limit);
    // The state is set directly instead of through Finish, so no callback runs and the explicit
    // PushCachedEvents below is what empties the cache.
    setUp->state = SdkState::Initialized;
    hub->PushCachedEvents();
    ASSERT_EQ(service->sent.size(), limit);
    EXPECT_EQ(service->sent.front().name, "e10") << "the oldest were dropped";
    EXPECT_EQ(service->sent.back().name, "e" + std::to_string(limit + 9));
}

TEST_F(AnalyticsPushTest, AOnceOnlyEventIsRecordedPerBackEndKindAndKeptAcrossRestarts) {
    config->attributionEventConfig = std::make_shared<AttributionEventConfig>();
    // The once-only row and the "plain" row both push to analytics, so the unique flag accounts
    // for the difference: of two pushes each, one "tutorial_unique" and two "plain" arrive.
    AttributionEventConfig::Param row{"tutorial_unique", {}};
    row.param.attributionEventId = "tok1";
    row.param.isPushEventAnalytics = true;
    row.param.isUnique = true;
    config->attributionEventConfig->listData.push_back(row);
    config->attributionEventConfig->listData.push_back({"plain", {"tok2", true, false, false}});
    LaunchWith(true);

    hub->PushEvent("tutorial_unique", 1.0f, nullptr);
    hub->PushEvent("tutorial_unique", 1.0f, nullptr);
    hub->PushEvent("plain", 1.0f, nullptr);
    hub->PushEvent("plain", 1.0f, nullptr);
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"tutorial_unique", "plain", "plain"}));
    EXPECT_EQ(probe->Named(EventList::Service::ON_ADD_ANALYTIC_SAVE_DATA).size(), 2u)
        << "one record for the analytics service, one for attribution";
    // Wait for the background write before reading the record back. The one entry lists both
    // kinds, so the two announcements belong to the same event name.
    hub->WaitForSaves();
    const auto stored = StoredSecure<AnalyticSaveData>(BaseAnalyticModule::ANALYTIC_DATA_KEY);
    ASSERT_TRUE(stored.has_value()) << "the hub saves at each new entry";
    ASSERT_EQ(stored->listParam.size(), 1u);
    EXPECT_EQ(stored->listParam[0].eventName, "tutorial_unique");
    EXPECT_EQ(stored->listParam[0].listType,
              (std::vector<AnalyticDataParamType>{AnalyticDataParamType::Analytics,
                                                  AnalyticDataParamType::Attribution}));

    // The same recording service is handed over again with its three entries still in it. A size
    // that stays at 3 shows the stored record stopped the push; a repeat would make it 4.
    Relaunch();
    hub->SetAnalyticsService(service);
    hub->PushEvent("tutorial_unique", 1.0f, nullptr);
    EXPECT_EQ(service->sent.size(), 3u) << "once in the life of the installation";
}

TEST_F(AnalyticsPushTest, TheRemoteSwitchTurnsOnlyTheAnalyticsServiceOff) {
    eng::LogCapture logs;
    config->remoteCustomEventSwitch = std::make_shared<kyv::RemoteConfigData>();
    config->remoteCustomEventSwitch->keyName = "ZPL_custom_event";
    // The stored key is "Remote" followed by the configured key name. It has to be in the store
    // before the hub wakes, so it is written from the hook and not after the launch.
    beforeServices = [](ServicesController& servicesHub) {
        // The cached value of the last fetch.
        servicesHub.DataNormal().SetString("RemoteZPL_custom_event", "False");
    };
    LaunchWith(true);
    hub->PushEvent("tap", 1.0f, nullptr);
    EXPECT_TRUE(service->sent.empty());
    EXPECT_EQ(hub->AnalyticsServiceModule()->CachedEventCount(), 0u) << "dropped, not kept";
    EXPECT_EQ(logs.CountStartingWith("AnalyticMockEvent tap: "), 1);
    EXPECT_EQ(backEnd->pushes.size(), 1u);

    // The "tap" dropped while the switch was off does not come back: only the one pushed after
    // this change is in the list.
    hub->RemoteConfig()->SetBool("ZPL_custom_event", true);
    hub->SetPushCustomEventAnalyticsService();
    hub->PushEvent("tap", 1.0f, nullptr);
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"tap"}));
}

TEST_F(AnalyticsPushTest, AdDisplayPushesEvaluateTheirMilestonesWithTheStoredCounts) {
    config->attributionEventConfig = std::make_shared<AttributionEventConfig>();
    for (const char* name : {"rev_inter_10", "rev_inter_n_reward_15", "rev_reward_5"}) {
        config->attributionEventConfig->listData.push_back({name, {}});
    }
    LaunchWith(true);
    // Five rewarded displays reach rev_reward_5. The tenth interstitial then reaches two
    // milestones in one push: 10 interstitials, and 10 + 5 = 15 for both kinds together, with the
    // interstitial one first.
    for (int i = 0; i < 5; ++i) {
        hub->PushEvent("show_reward_ad", 1.0f, nullptr);
    }
    for (int i = 0; i < 10; ++i) {
        hub->PushEvent("show_full_ad", std::string("level_end"), 1.0f, nullptr);
    }
    std::vector<std::string> milestones;
    for (const AnalyticEventData& push : backEnd->pushes) {
        // rfind with position 0 matches only at the start of the name, so this picks out the
        // milestone events among the ad pushes that caused them.
        if (push.eventName.rfind("rev_", 0) == 0) {
            milestones.push_back(push.eventName);
        }
    }
    EXPECT_EQ(milestones,
              (std::vector<std::string>{"rev_reward_5", "rev_inter_10", "rev_inter_n_reward_15"}));
}

// The attribution back-end's own ad pushes are kept for callers that never came: the ad
// displays reach attribution through the push, by the table's rows for their events.
TEST_F(AnalyticsPushTest, TheAttributionAdPushesReportAndRecordNothing) {
    eng::LogCapture logs;
    config->attributionEventConfig = std::make_shared<AttributionEventConfig>();
    for (const char* name : {"show_full_ad", "show_reward_ad"}) {
        AttributionEventConfig::Param row{name, {}};
        // The rows are complete, with a token and the push flag set, so the silence checked below
        // comes from the two methods and not from missing configuration.
        row.param.attributionEventId = std::string("tok_") + name;
        row.param.isPushEventAnalytics = true;
        row.param.isUnique = true;
        config->attributionEventConfig->listData.push_back(row);
    }
    // With the SDK not ready, an event that reached the analytics service would stay in its cache,
    // so a cached count of 0 below shows that nothing was passed on.
    LaunchWith(false);
    std::shared_ptr<AttributionAnalyticModule> attribution;
    // The hub lists its back-ends by their common interface, so the attribution one is found by
    // its type.
    for (const std::shared_ptr<IAnalyticEvent>& each : hub->Analytics()) {
        if (auto found = std::dynamic_pointer_cast<AttributionAnalyticModule>(each)) {
            attribution = found;
        }
    }
    ASSERT_NE(attribution, nullptr);

    attribution->PushEventFullAd();
    attribution->PushEventRewardAd();
    EXPECT_EQ(logs.CountStartingWith("Attribution push "), 0);
    EXPECT_TRUE(BaseAnalyticModule::AnalyticData().listParam.empty()) << "no once-only entry";
    EXPECT_EQ(hub->AnalyticsServiceModule()->CachedEventCount(), 0u);
    EXPECT_TRUE(backEnd->pushes.empty());
    EXPECT_EQ(hub->GetEventCount("show_full_ad"), 0);

    // The push of the event itself is what reaches attribution, once.
    hub->PushEvent("show_full_ad", 1.0f, nullptr);
    // The row is marked unique, so the second push adds no further attribution line and the count
    // stays at 1.
    hub->PushEvent("show_full_ad", 1.0f, nullptr);
    EXPECT_EQ(logs.Count("Attribution push show_full_ad | Token:tok_show_full_ad"), 1);
}

// Dx counts the dates with an update, Dy the whole days since the first one plus one.
TEST_F(AnalyticsPushTest, RetentionCountsActiveDatesAndDaysSinceTheFirstUpdate) {
    // Ticks are 100 ns long: 3600 s times 10,000,000 ticks makes 36,000,000,000 an hour.
    constexpr std::int64_t kHour = 36'000'000'000LL;
    struct Case {
        const char* what;
        std::vector<std::int64_t> hoursAfterFirst;  // the later updates
        int dx;
        int dy;
    };
    // Updates start at noon. 97 hours are 4 whole days, so Dy is 4 + 1 = 5; 95 hours end on the
    // fourth date after the first but hold only 3 whole days, so Dy is 4. Both touch two dates, so
    // Dx is 2. With the clock set back, the other date still counts for Dx, while Dy stays at 1
    // instead of going negative.
    const Case cases[] = {
        {"three dates", {24, 48}, 3, 3},          {"4 days 1 hour", {97}, 2, 5},
        {"3 days 23 hours", {95}, 2, 4},          {"the same date twice", {2, 3}, 1, 1},
        {"clock set back two days", {-48}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own store, so no counts carry over. The folder is declared before the
        // services that use it and is therefore destroyed after them.
        eng::test::TempFolder store{"mj-retention"};
        DataServices data(store / "preferences.sqlite", TestSecureSettings());
        std::int64_t now = eng::Clock::NowTicks();
        // The module reads the time through a reference to `now`, so assigning `now` in the loop
        // moves its clock without touching the global one.
        RetentionModule retention(data.DataNormal(), [&now] { return now; });
        const std::int64_t first = now;
        retention.UpdateTimeNow();
        for (const std::int64_t hours : c.hoursAfterFirst) {
            // Offsets count from the first update, not from the one before: {24, 48} means one and
            // two days after the start.
            now = first + hours * kHour;
            retention.UpdateTimeNow();
        }
        EXPECT_EQ(retention.m_CountDate, c.dx);
        EXPECT_EQ(retention.m_CountDay, c.dy);
    }
}

TEST_F(AnalyticsPushTest, PushesCarryTheRetentionOfTheLastUpdate) {
    LaunchWith(true);
    hub->PushEvent("before", 1.0f, nullptr);
    hub->Retention().UpdateTimeNow();
    // Two days and one hour: 2 whole days + 1 gives Dy 3, while only two dates had an update, so
    // Dx is 2. The date skipped in between does not count.
    eng::Clock::AdvanceSeconds(2 * 86400 + 3600);
    hub->Retention().UpdateTimeNow();
    hub->PushEvent("after", 1.0f, nullptr);
    EXPECT_EQ(Param<int>(backEnd->pushes[0], "Dx"), 1);
    EXPECT_EQ(Param<int>(backEnd->pushes[0], "Dy"), 1);
    EXPECT_EQ(Param<int>(backEnd->pushes[1], "Dx"), 2);
    EXPECT_EQ(Param<int>(backEnd->pushes[1], "Dy"), 3);
    Relaunch();
    EXPECT_EQ(StoredPlainInt("Retention.CountDay"), 3) << "stored at each update";
}

// The result is the largest power of ten not above the number, but at least 10: 5 gives 10, 999
// gives 100, and an exact power gives itself. The last two cases guard the top of the int range,
// where the next power, 10,000,000,000, no longer fits in 32 bits.
TEST(EventMilestoneTest, ThePowerOfTenBelowANumbersSize) {
    const std::pair<int, int> cases[] = {{5, 10},
                                         {99, 10},
                                         {100, 100},
                                         {999, 100},
                                         {1000, 1000},
                                         {1234567890, 1000000000},
                                         {2147483647, 1000000000}};
    for (const auto& [number, milestone] : cases) {
        EXPECT_EQ(ServicesController::GetMilestone(number), milestone) << number;
    }
}

}  // namespace
}  // namespace KYV::test
