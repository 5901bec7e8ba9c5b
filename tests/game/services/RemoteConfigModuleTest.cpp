/*
 * Checks where the remote configuration module takes its values from and what it writes to the
 * local cache. A scripted service answers each fetch inside the call, so a test can look at the
 * results as soon as Load returns. Values pass from the service into the module's memory and, for
 * registered keys with the "ZPL_" marker, into local entries named "Remote" plus the key. The
 * fixture keeps the store and the service while each Make() builds a new module over them, which
 * plays the part of the next launch.
 */
#include "game/services/remote_config/RemoteConfigModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/services/hub/SetUpAnalyticsServiceModule.h"
#include "game/services/placeholders/SetUpSdkMock.h"
#include "tests/game/persistence/PersistenceTestSupport.h"

namespace KYV::test {
namespace {

// The remote configuration service as the module sees it: it answers each fetch at once
// with the status and values a test sets.
class ScriptedRemoteService : public IRemoteConfigService {
  public:
    RemoteFetchStatus status = RemoteFetchStatus::Success;
    RemoteFailureReason reason = RemoteFailureReason::Unknown;
    std::vector<std::pair<std::string, std::string>> values;
    std::map<std::string, std::string> defaults;
    std::chrono::milliseconds timeout{0};
    int fetches = 0;

    void SetDefaults(const std::map<std::string, std::string>& d) override { defaults = d; }
    void SetFetchTimeout(std::chrono::milliseconds t) override { timeout = t; }
    std::chrono::milliseconds FetchTimeout() const override { return timeout; }
    // Calls back before returning, so `status`, `reason` and `values` must be set before the
    // module loads.
    void Fetch(std::function<void()> onDone) override {
        ++fetches;
        onDone();
    }
    void Activate() override {}
    RemoteFetchStatus LastFetchStatus() const override { return status; }
    RemoteFailureReason LastFailureReason() const override { return reason; }
    std::string ThrottleEndTime() const override { return "later"; }
    std::string LastFetchTime() const override { return "now"; }
    std::vector<std::pair<std::string, std::string>> Values() const override { return values; }
};

std::shared_ptr<kyv::RemoteConfigData> Record(std::string key, std::string def,
                                              std::string test = "") {
    auto record = std::make_shared<kyv::RemoteConfigData>();
    record->keyName = std::move(key);
    record->defaultValue = std::move(def);
    record->testValue = std::move(test);
    return record;
}

class RemoteConfigModuleTest : public ::testing::Test {
  protected:
    RemoteConfigModuleTest() {
        // The set-up has to be ready before a module loads, because an unready one makes Load fail
        // without fetching.
        ready->Init(nullptr);
        records = {Record("ZPL_flag", "False", "True"), Record("ZPL_count", "3", "9"),
                   Record("plainKey", "7", "8"), Record("ZPL_text", "hello", "test")};
    }
    // Builds a module with no fetched values of its own over the shared store and service, so only
    // the cache carries over from an earlier module. The 4 is the configured fetch time-out in
    // seconds. Without a `setUp` the ready one is used.
    std::unique_ptr<RemoteConfigModule> Make(bool isTest = false,
                                             std::shared_ptr<ISetUpSdkService> setUp = nullptr) {
        return std::make_unique<RemoteConfigModule>(store.services().Json(), setUp ? setUp : ready,
                                                    remote, store.services().DataNormal(), isTest,
                                                    records, 4);
    }
    IDataService& Local() { return store.services().DataNormal(); }

    ServicesFixture store;
    std::shared_ptr<SetUpAnalyticsServiceModule> ready =
        std::make_shared<SetUpAnalyticsServiceModule>();
    std::shared_ptr<ScriptedRemoteService> remote = std::make_shared<ScriptedRemoteService>();
    RemoteConfigModule::Records records;
};

// Each read answers the fetched value, else the cached one, else the record's default; a
// value that does not parse as the asked type passes the turn to the next source.
TEST_F(RemoteConfigModuleTest, ReadsTakeTheFirstSourceThatParses) {
    Local().SetString("RemoteZPL_count", " 12 ");
    Local().SetString("RemoteZPL_flag", "1");
    Local().SetString("RemoteunknownKey", "5");
    // One value for each outcome: a bool with odd case and a trailing space, a text that is no
    // number, and a key without the marker.
    remote->values = {{"ZPL_flag", "TRUE "}, {"ZPL_count", "many"}, {"plainKey", "70"}};
    auto module = Make();
    // The spaces around the cached " 12 " do not stop it from parsing; the -1 would show that
    // neither the cache nor the record was used.
    EXPECT_EQ(module->GetInt("ZPL_count", -1), 12) << "before a fetch: the cache";
    bool answered = false;
    module->Load([&](bool success) { answered = success; });
    ASSERT_TRUE(answered);

    EXPECT_TRUE(module->GetBool("ZPL_flag", false)) << "fetched, any case, white space";
    // The fetch cached its text over the old one, so neither parses: the default.
    EXPECT_EQ(module->GetInt("ZPL_count", -1), 3);
    EXPECT_EQ(Local().GetString("RemoteZPL_count", ""), "many");
    EXPECT_EQ(module->GetInt("plainKey", -1), 7) << "a key without the marker is never fetched";
    EXPECT_EQ(module->GetString("ZPL_text", "x"), "hello") << "nothing fetched or cached";
    EXPECT_EQ(module->GetInt("unknownKey", -1), 5) << "unregistered: only the cache";
    EXPECT_EQ(module->GetInt("otherKey", -1), -1) << "unregistered, uncached: the caller's";
    EXPECT_FLOAT_EQ(module->GetFloat("plainKey", 0.0f), 7.0f);

    // A bool "1" does not parse: with nothing fetched, the cache's "1" is skipped too.
    remote->values = {};
    auto later = Make();
    // The earlier load cached the fetched text in this entry, so the "1" has to be written again
    // for the cache to hold something a bool read rejects.
    Local().SetString("RemoteZPL_flag", "1");
    // The caller passes true and the record's default is "False", so a false result can only have
    // come from the record.
    EXPECT_FALSE(later->GetBool("ZPL_flag", true)) << "the record's default decides";
}

TEST_F(RemoteConfigModuleTest, ASuccessfulFetchKeepsMarkedKeysAndCachesRegisteredOnes) {
    remote->values = {{"ZPL_flag", "True"}, {"ZPL_notRegistered", "1"}, {"plainKey", "70"}};
    auto module = Make();
    module->Load(nullptr);
    EXPECT_EQ(Local().GetString("RemoteZPL_flag", ""), "True");
    EXPECT_FALSE(Local().HasKey("RemoteplainKey"));
    EXPECT_FALSE(Local().HasKey("RemoteZPL_notRegistered")) << "fetched but not registered";
    EXPECT_TRUE(module->HasKey("ZPL_notRegistered"));
    // HasKey sees the fetched key, but reads need a record or a cache entry; this key has neither,
    // so the caller's value comes back.
    EXPECT_EQ(module->GetString("ZPL_notRegistered", "none"), "none") << "never served";
    EXPECT_EQ(remote->defaults.at("ZPL_flag"), "False") << "the in-app default handed over";

    // The next launch answers the cached value without a fetch.
    auto nextRun = Make();
    EXPECT_TRUE(nextRun->GetBool("ZPL_flag", false));
    // Building the module does not hand defaults to the service: the map still holds those from
    // the first load until the next Load replaces them.
    EXPECT_EQ(remote->defaults.at("ZPL_flag"), "False");
    nextRun->Load(nullptr);
    EXPECT_EQ(remote->defaults.at("ZPL_flag"), "True") << "the cached value is the default";
}

TEST_F(RemoteConfigModuleTest, FailuresAndUnreadySdkLeaveCacheAndDefaults) {
    struct Case {
        RemoteFetchStatus status;
        RemoteFailureReason reason;
    };
    // A fetch still pending when the service calls back counts as a failure, just like a throttled
    // or broken one.
    for (const Case& c : {Case{RemoteFetchStatus::Failure, RemoteFailureReason::Throttled},
                          Case{RemoteFetchStatus::Failure, RemoteFailureReason::Error},
                          Case{RemoteFetchStatus::Pending, RemoteFailureReason::Unknown}}) {
        remote->status = c.status;
        remote->reason = c.reason;
        remote->values = {{"ZPL_flag", "True"}};
        auto module = Make();
        int calls = 0;
        // Starts as true so that the false below proves the callback set it.
        bool success = true;
        module->Load([&](bool s) {
            ++calls;
            success = s;
        });
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(success);
        EXPECT_FALSE(module->GetBool("ZPL_flag", true)) << "the default holds";
        EXPECT_FALSE(Local().HasKey("RemoteZPL_flag"));
    }

    // Not ready, or no remote service: no fetch, and the failure answers in the next drain.
    const int fetches = remote->fetches;
    // Each round takes away one requirement: first a set-up that was never initialised, with the
    // service present, then a ready set-up with no service.
    for (const bool withRemote : {true, false}) {
        eng::MainThreadDispatcher answers;
        RemoteConfigModule unready(
            store.services().Json(),
            withRemote ? std::shared_ptr<ISetUpSdkService>(std::make_shared<SetUpSdkMock>())
                       : ready,
            withRemote ? remote : nullptr, Local(), false, records, 4, &answers);
        std::vector<bool> heard;
        unready.Load([&](bool s) { heard.push_back(s); });
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        answers.Drain();
        EXPECT_EQ(heard, std::vector<bool>{false});
        // The counter taken before the loop has not moved, so neither round reached the service.
        EXPECT_EQ(remote->fetches, fetches);
    }
}

TEST_F(RemoteConfigModuleTest, TestModeServesTestValuesAndCachesThem) {
    remote->values = {{"ZPL_flag", "False"}};
    auto module = Make(true);
    EXPECT_TRUE(module->GetBool("ZPL_flag", false)) << "before any fetch";
    EXPECT_EQ(module->GetInt("ZPL_count", 0), 9);
    module->Load(nullptr);
    EXPECT_TRUE(module->GetBool("ZPL_flag", false)) << "the fetched value does not replace it";
    // The service sent "False", but the record's test value is what gets cached.
    EXPECT_EQ(Local().GetString("RemoteZPL_flag", ""), "True");
    // The service sent nothing for this key, so in test mode the cache entry comes from the record
    // alone.
    EXPECT_EQ(Local().GetString("RemoteZPL_count", ""), "9");
}

TEST_F(RemoteConfigModuleTest, TheCheatTimeOutReplacesTheConfiguredOneOnlyWhenPositive) {
    // The configured 4 seconds give 4000 ms. A cheat of 0 or -3 is ignored, while 2.5 seconds
    // become 2500 ms.
    const std::vector<std::pair<float, long>> cases = {{0.0f, 4000}, {-3.0f, 4000}, {2.5f, 2500}};
    for (const auto& [cheat, expected] : cases) {
        Local().SetFloat(RemoteConfigModule::CHEAT_FETCH_TIME_OUT, cheat);
        auto module = Make();
        module->Load(nullptr);
        EXPECT_EQ(remote->timeout.count(), expected) << cheat;
    }
}

TEST_F(RemoteConfigModuleTest, SettersWriteTheOneCacheEntryTheGettersRead) {
    auto module = Make();
    // No load happens in this test, so no fetched value stands before the cache and the getter
    // returns what the setter wrote.
    module->SetInt("ZPL_count", 41);
    EXPECT_EQ(Local().GetString("RemoteZPL_count", ""), "41");
    EXPECT_EQ(module->GetInt("ZPL_count", 0), 41);
    module->SetBool("ZPL_flag", true);
    // Written as "True" and not "1", because a bool read does not accept "1".
    EXPECT_EQ(Local().GetString("RemoteZPL_flag", ""), "True");
    EXPECT_TRUE(module->GetBool("ZPL_flag", false));
}

}  // namespace
}  // namespace KYV::test
