/*
 * Launches the services hub with ABTestController placed after it and checks which test and
 * variant a player gets, what is stored, which feature flags follow and which events go out. A
 * case fills the configuration through AddTest and may set prepare to write stored values before
 * StartGame launches. RestartGame ends the run and launches again over the same stored values,
 * which tells a one-time assignment from a repeated one. The recording back-end is new for each
 * start, so its pushes belong to the current run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/config/Game.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/services/ab_tests/ABTestController.h"
#include "tests/game/services/HubFixture.h"
#include "tests/support/TestCheatMenu.h"

namespace KYV::test {
namespace {

using kyv::EventList;

// A back-end that keeps each pushed event with its parameters.
class ParamsBackEnd : public IAnalyticEvent {
  public:
    struct Push {
        std::string name;
        AnalyticParams params;
    };
    void Init() override {}
    void Init(const AttributionEventConfig*) override {}
    void PushCachedEvents() override {}
    // A null param is kept as an empty map, so a test can look up keys without a null check; the
    // float value is dropped.
    void PushEvent(const std::string& eventName, float, const AnalyticParams* param) override {
        pushes.push_back({eventName, param != nullptr ? *param : AnalyticParams{}});
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    bool IsDisable() const override { return false; }
    void SetIsDisable(bool) override {}
    std::vector<Push> Named(const std::string& prefix) const {
        std::vector<Push> named;
        for (const Push& push : pushes) {
            // rfind with start 0 can match at the front alone, so this is a prefix test:
            // "Override_AB_" finds "Override_AB_20250730", while "AB_20250730" does not.
            if (push.name.rfind(prefix, 0) == 0) {
                named.push_back(push);
            }
        }
        return named;
    }
    std::vector<Push> pushes;
};

// A missing key gives "(none)", which keeps it apart from a key present with an empty string; ints
// become text, and a value of another type gives "(other)".
std::string Text(const AnalyticParams& params, const std::string& key) {
    const auto found = params.find(key);
    if (found == params.end()) {
        return "(none)";
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        return *text;
    }
    if (const auto* number = std::get_if<int>(&found->second)) {
        return std::to_string(*number);
    }
    return "(other)";
}

// The hub with the local A/B step after it, the debug menu's registry and a recording
// analytics back-end; the tests of the configuration are set per test.
class ABTestControllerTest : public HubFixture {
  protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The hook reads backEnd and prepare when it runs, not when it is set here, so each start
        // uses what the test assigned last. The order inside matters: prepare writes its stored
        // values before ABTestController is added and can read them.
        beforeWake = [this](ServicesController& services) {
            services.AddAnalyticsBackEnd(backEnd);
            if (prepare) {
                prepare(services);
            }
            menu = std::make_unique<kyv::test::TestCheatMenu>(app->scene());
            ab = &app->scene()
                      .CreateGameObject("ABTestController", services.transform().parent())
                      .AddComponent<ABTestController>();
        };
    }
    void StartGame() {
        backEnd = std::make_shared<ParamsBackEnd>();
        Launch();
        Frames(1);
    }
    void RestartGame() {
        End();
        StartGame();
    }
    // The number of weights is also the number of variants, named key_v0, key_v1 and so on.
    // SelectedPosition is compared with the index in this list, so the order of the calls matters.
    std::shared_ptr<ABTestConfig> AddTest(const std::string& key, std::vector<int> weights,
                                          bool semiOverride = false) {
        auto test = std::make_shared<ABTestConfig>();
        test->KeyName = key;
        test->IsActive = true;
        test->isSemiOverride = semiOverride;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            test->ListEventsAB.push_back(key + "_v" + std::to_string(i));
        }
        test->ListRandomRatio = std::move(weights);
        config->abTestConfigs.push_back(test);
        return test;
    }
    std::shared_ptr<kyv::Game> Flags() const { return kyv::Pool::Get<kyv::Game>(); }
    // -1 stands for no stored value, so it cannot be mixed up with variant 0.
    int Stored(const std::string& key) { return hub->DataNormal().GetInt(key, -1); }
    std::size_t Applied() const { return probe->Named(EventList::GamePlay::APPLY_AB_TEST).size(); }

    eng::LogCapture logs;
    std::function<void(ServicesController&)> prepare;
    std::shared_ptr<ParamsBackEnd> backEnd;
    std::unique_ptr<kyv::test::TestCheatMenu> menu;
    ABTestController* ab = nullptr;
};

TEST_F(ABTestControllerTest, AFreshInstallJoinsTheNewestActiveTestOverTheOlderOutcomes) {
    AddTest("AB_20250724", {1, 1});
    AddTest("AB_20250730", {1, 1});
    // With weight on variant 0 alone the draw has one possible result, so the exact values below
    // can be expected.
    AddTest("AB_20250806", {1, 0});
    StartGame();
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "No AB Test, Use Latest AB Test"));
    EXPECT_EQ(ab->SelectedPosition(), 2);
    EXPECT_EQ(Stored("AB_20250806"), 0);
    EXPECT_EQ(Stored("AB_20250724"), -1) << "only the newest test assigns";
    ASSERT_EQ(backEnd->Named("AB_20250806").size(), 1u);
    EXPECT_EQ(Text(backEnd->Named("AB_20250806")[0].params, "version"), "AB_20250806_v0");

    // Presets, then the older tests' outcomes, then the player's own variant.
    const auto game = Flags();
    EXPECT_FALSE(game->spawnDataV2);
    EXPECT_FALSE(game->themeOrderV2);
    EXPECT_FALSE(game->enableLootBox) << "variant 0 of the own test overrides the preset";
    EXPECT_FALSE(game->enableRewardAdsSticker);
    EXPECT_EQ(game->abVersion, 0);
    EXPECT_EQ(hub->GetServiceData().curAbTestDate, "AB_20250806_v0");
    EXPECT_EQ(Applied(), 1u);

    // The next start keeps the variant, whatever the weights say now.
    config->abTestConfigs.back()->ListRandomRatio = {0, 1};
    // Weights {0, 1} would make a new draw give variant 1, so finding 0 again shows that the
    // stored value was used.
    RestartGame();
    EXPECT_EQ(Stored("AB_20250806"), 0);
    EXPECT_TRUE(backEnd->Named("AB_20250806").empty());
    EXPECT_FALSE(Flags()->enableLootBox);
}

TEST_F(ABTestControllerTest, AnExistingPlayerIsMovedOnceIntoTheNewestTest) {
    AddTest("AB_20250724", {1, 1});
    AddTest("AB_20250730", {1, 1}, true);
    prepare = [](ServicesController& services) {
        services.DataNormal().SetInt("AB_20250724", 0);
        // The tester's fixed variant replaces the draw.
        services.DataNormal().SetInt("CheatOverride", 1);
    };
    StartGame();
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning, "Use cheat semi override, abValue = 1"));
    EXPECT_EQ(Stored("Override.20250730"), 1);
    EXPECT_EQ(Stored("AB_20250730"), 1);
    ASSERT_EQ(backEnd->Named("Override_AB_").size(), 1u);
    const ParamsBackEnd::Push moved = backEnd->Named("Override_AB_")[0];
    EXPECT_EQ(moved.name, "Override_AB_20250730");
    EXPECT_EQ(Text(moved.params, "new_version"), "AB_20250730_v1");
    EXPECT_EQ(Text(moved.params, "old_version"), "AB_20250724_v0");
    EXPECT_EQ(Text(moved.params, "levelUpdate"), "1");
    EXPECT_EQ(Text(moved.params, "VersionHistory"), "");
    // Both outcomes, then the newest test's update with the moved variant.
    const auto game = Flags();
    EXPECT_FALSE(game->spawnDataV2);
    EXPECT_TRUE(game->themeOrderV2);
    EXPECT_TRUE(game->enableLootBox);
    EXPECT_EQ(game->abVersion, 0) << "the test read this run is still the old one";

    // Without this the hook would write the older variant and the cheat value again, and the
    // second start would not rest on what the first one stored.
    prepare = nullptr;
    RestartGame();
    EXPECT_EQ(ab->SelectedPosition(), 1);
    EXPECT_TRUE(backEnd->Named("Override_AB_").empty()) << "moved once";
    EXPECT_TRUE(Flags()->themeOrderV2);
    EXPECT_EQ(Flags()->abVersion, 1);
}

TEST_F(ABTestControllerTest, APlayerInTheActiveTestIsNeverMovedAndAForcedTestWins) {
    AddTest("AB_20250724", {1, 1});
    AddTest("AB_20250730", {1, 1}, true);
    // Holding a variant of the newest test is enough to stop the move, even with its semi override
    // on; the -1 below shows that no mark is written either.
    prepare = [](ServicesController& services) { services.DataNormal().SetInt("AB_20250730", 1); };
    StartGame();
    EXPECT_EQ(ab->SelectedPosition(), 1);
    EXPECT_EQ(Stored("Override.20250730"), -1);
    EXPECT_TRUE(backEnd->Named("Override_AB_").empty());

    prepare = [](ServicesController& services) {
        services.DataSecure().SetString("ForceSetAB", "AB_20250724");
    };
    RestartGame();
    EXPECT_EQ(ab->SelectedPosition(), 0) << "forced, though a later test holds a variant";
    // The forced test has no stored variant and equal weights, so either variant may be drawn and
    // just the prefix is compared. An absent date becomes "", where rfind gives npos and the check
    // fails instead of throwing.
    EXPECT_EQ(hub->GetServiceData().curAbTestDate.value_or("").rfind("AB_20250724_v", 0), 0u);
}

TEST_F(ABTestControllerTest, TheDebugRowsChangeTheTestTheVariantAndTheCheatValue) {
    AddTest("AB_20250724", {1, 1});
    AddTest("AB_20250730", {0, 1});
    StartGame();
    ASSERT_NE(menu->Find("Show User Version"), nullptr);
    const kyv::CheatCodeParam* test = menu->Find("AB Test Config");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->dropdownParam.options,
              (std::vector<std::string>{"AB_20250724", "AB_20250730"}));
    EXPECT_EQ(test->dropdownParam.value, 1);
    const kyv::CheatCodeParam* version = menu->Find("AB Test Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->dropdownParam.options,
              (std::vector<std::string>{"AB_20250730_v0", "AB_20250730_v1"}));
    EXPECT_EQ(version->dropdownParam.value, 1);
    EXPECT_EQ(menu->DefaultInput("AB Test Semi Override"), -1);
    EXPECT_TRUE(Flags()->themeOrderV2);

    // The second argument is the index of the chosen option, here AB_20250730_v0. The choice takes
    // effect in the running game without a restart.
    ASSERT_TRUE(menu->Run("AB Test Version", 0));
    EXPECT_EQ(Stored("AB_20250730"), 0);
    EXPECT_EQ(hub->GetServiceData().curAbTestDate, "AB_20250730_v0");
    EXPECT_FALSE(Flags()->themeOrderV2) << "the flags were applied again";
    EXPECT_EQ(Applied(), 2u);

    ASSERT_TRUE(menu->Run("Show User Version", 0));
    // The two raw strings join into one text, so the order of the fields counts as well as their
    // values.
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                              R"({"abFullName":"AB_20250730_v0","isAbTestOldUser":false,)"
                              R"("isOverride":false,"version":"1.2"})"));

    // 2 lies outside the variants 0 and 1 of these tests, yet it is stored as given.
    ASSERT_TRUE(menu->Run("AB Test Semi Override", 2));
    EXPECT_EQ(Stored("CheatOverride"), 2);
    ASSERT_TRUE(menu->Run("AB Test Config", 0));
    EXPECT_EQ(hub->DataSecure().GetString("ForceSetAB", ""), "AB_20250724");
    EXPECT_EQ(Applied(), 3u);
    // Find yields one row at most, so the rows are counted to show that applying a test again adds
    // no second one.
    int versionRows = 0;
    for (const kyv::CheatCodeParam& row : menu->registry().rowIndex()) {
        versionRows += row.buttonText == "AB Test Version" ? 1 : 0;
    }
    EXPECT_EQ(versionRows, 1) << "added once per run";
}

TEST_F(ABTestControllerTest, WithoutATestThePresetsStayAndNothingIsAnnounced) {
    StartGame();
    // An empty configuration is reported in the log, and the start still goes through with
    // abVersion at 0.
    EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "AB Test config is null"));
    EXPECT_EQ(Applied(), 0u);
    EXPECT_EQ(Flags()->abVersion, 0);
}

}  // namespace
}  // namespace KYV::test
