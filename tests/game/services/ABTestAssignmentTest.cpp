/*
 * Checks how a player is put into a variant of a test, from the weighted draw to the names and
 * numbers a configuration derives. SetUpTest validates a configuration, picks an index, stores it
 * under the test's key and reports the variant's name; GetValue reads it back later. The fixture
 * builds modules over one data service, so the tests can look at an assignment through the module
 * or directly in the store. The random generator is shared by the whole process, so it is seeded
 * before the draws and reset afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/log/LogCapture.h"
#include "game/core/utils/MathHelper.h"
#include "game/services/ab_tests/AnalyticABTestModule.h"
#include "tests/game/persistence/PersistenceTestSupport.h"

namespace KYV::test {
namespace {

// Makes a configuration that passes the checks: one distinct variant name per weight, so {1, 1}
// gives the key followed by _v0 and _v1. Tests then spoil a single property of it.
std::shared_ptr<ABTestConfig> MakeTest(const std::string& key, std::vector<int> weights) {
    auto test = std::make_shared<ABTestConfig>();
    test->KeyName = key;
    test->IsActive = true;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        test->ListEventsAB.push_back(key + "_v" + std::to_string(i));
    }
    // Moved only after the loop, which still needs the size of the list.
    test->ListRandomRatio = std::move(weights);
    return test;
}

class ABTestAssignmentTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Random::Seed(20250814); }
    void TearDown() override { eng::Random::ResetSeed(); }

    // Replaces the module of an earlier call, so a reference from that call is no longer valid.
    // The stored assignments stay, as they belong to the fixture's services.
    AnalyticABTestModule& Module(std::vector<std::shared_ptr<ABTestConfig>> tests) {
        tests_ = std::move(tests);
        module_ = std::make_unique<AnalyticABTestModule>(store.services().DataNormal(), tests_);
        return *module_;
    }
    IDataService& Data() { return store.services().DataNormal(); }

    // Declared first and therefore destroyed last, after the module that was built on its data
    // service.
    ServicesFixture store;
    eng::LogCapture logs;
    std::vector<std::shared_ptr<ABTestConfig>> tests_;
    std::unique_ptr<AnalyticABTestModule> module_;
};

TEST(ABTestDrawTest, ASeededDrawFollowsTheWeightsAndRepeats) {
    const auto draws = [](std::uint32_t seed) {
        eng::Random::Seed(seed);
        std::vector<int> indices;
        for (int i = 0; i < 4000; ++i) {
            indices.push_back(
                kyv::MathHelper::GetRandomIndexByRatioList(std::vector<int>{3, 1}, 2));
        }
        return indices;
    };
    const std::vector<int> first = draws(7);
    EXPECT_EQ(draws(7), first);
    const auto zeros = std::count(first.begin(), first.end(), 0);
    // Weights 3 and 1 give index 0 in three of four draws, about 3000 of 4000. The standard
    // deviation is about 27, so the margin of 200 on either side admits a fair draw and still
    // rejects equal odds, which would give about 2000.
    EXPECT_GT(zeros, 2800);
    EXPECT_LT(zeros, 3200);
    // Every draw over [0, 5] lands on the only positive weight.
    eng::Random::Seed(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(kyv::MathHelper::GetRandomIndexByRatioList(std::vector<int>{0, 5}, 2), 1);
    }
    eng::Random::ResetSeed();
}

TEST_F(ABTestAssignmentTest, AssignsOncePerTestAndStoresTheVariantWithItsMarker) {
    auto test = MakeTest("AB_20250730", {1, 1});
    AnalyticABTestModule& module = Module({test});
    std::vector<std::string> reported;
    module.SetUpTest(test, true, [&](const std::string& name) { reported.push_back(name); });
    ASSERT_EQ(reported.size(), 1u);
    // The default of -1 is no index, so a variant that was never stored fails the next check.
    const int value = Data().GetInt("AB_20250730", -1);
    ASSERT_TRUE(value == 0 || value == 1);
    EXPECT_EQ(reported[0], "AB_20250730_v" + std::to_string(value));
    EXPECT_EQ(Data().GetInt("VerAB_20250730", 0), 1);
    EXPECT_TRUE(logs.Contains("AB Test: AB_20250730"));
    EXPECT_TRUE(logs.Contains("AB Value: " + std::to_string(value)));

    // A second set-up, even after a change of the weights, keeps the variant.
    test->ListRandomRatio = value == 0 ? std::vector<int>{0, 1} : std::vector<int>{1, 0};
    // The weights now allow only the other variant, for example 1 after a stored 0, so a second
    // draw would be sure to show. The callback must stay silent too.
    module.SetUpTest(test, true, [&](const std::string& name) { reported.push_back(name); });
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(Data().GetInt("AB_20250730", -1), value);
}

TEST_F(ABTestAssignmentTest, ATestThatFailsACheckIsLoggedAndNeverAssigned) {
    struct Case {
        const char* why;
        std::shared_ptr<ABTestConfig> test;
        const char* error;
    };
    auto blankKey = MakeTest("", {1});
    auto blankName = MakeTest("AB_20250724", {1, 1});
    // A single space counts as blank, so a test for empty text alone would let this name through.
    blankName->ListEventsAB[1] = " ";
    auto duplicate = MakeTest("AB_20250724", {1, 1});
    duplicate->ListEventsAB[1] = duplicate->ListEventsAB[0];
    auto sizes = MakeTest("AB_20250724", {1, 1});
    // Three weights now stand against two names.
    sizes->ListRandomRatio.push_back(1);
    auto noWeights = MakeTest("AB_20250724", {1});
    noWeights->ListRandomRatio.clear();
    const Case cases[] = {
        {"blank key", blankKey, "AB Key name is empty"},
        {"blank variant", blankName, "AB event name is empty:AB_20250724"},
        {"duplicate variant", duplicate, "AB Duplicate event name:AB_20250724"},
        {"sizes", sizes, "AB Event array and ratio array are not same size:AB_20250724"},
        {"no weights", noWeights, "AB Sum ratio = 0:AB_20250724"},
        {"all zero", MakeTest("AB_20250724", {0, 0}), "AB Sum ratio = 0:AB_20250724"},
    };
    // The spoiled configurations with a key all use the same one in the same store, so a value
    // stored by one case would also fail the cases after it.
    for (const Case& c : cases) {
        AnalyticABTestModule& module = Module({c.test});
        bool reported = false;
        module.SetUpTest(c.test, true, [&](const std::string&) { reported = true; });
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, c.error)) << c.why;
        EXPECT_FALSE(reported) << c.why;
        EXPECT_FALSE(Data().HasKey(c.test->KeyName)) << c.why;
    }
}

TEST_F(ABTestAssignmentTest, AZeroWeightWarnsAndItsVariantIsNeverDrawn) {
    for (int run = 0; run < 20; ++run) {
        // Each run needs a new key, from AB_20251001 to AB_20251020, because a stored variant
        // would prevent another draw.
        const std::string key = "AB_2025" + std::to_string(1001 + run);
        auto test = MakeTest(key, {0, 5});
        // The callback may be null when nobody needs the variant's name.
        Module({test}).SetUpTest(test, true, nullptr);
        EXPECT_EQ(Data().GetInt(key, -1), 1);
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Warning,
                                  "AB ratio = 0: " + key + "," + key + "_v0 (warning)"));
    }
}

TEST_F(ABTestAssignmentTest, WhoMayBeAssigned) {
    auto inactive = MakeTest("AB_20250724", {1, 1});
    inactive->IsActive = false;
    auto newOnly = MakeTest("AB_20250730", {1, 1});
    newOnly->IsOnlyNewInstall = true;
    // These weights could draw only index 0, so the stored 2 below must come from ForceValue.
    auto forced = MakeTest("AB_20250806", {1, 0, 0});
    forced->IsForceValue = true;
    forced->ForceValue = 2;
    AnalyticABTestModule& module = Module({inactive, newOnly, forced});

    module.SetUpTest(inactive, true, nullptr);
    EXPECT_FALSE(module.HasValue("AB_20250724"));
    // The second argument tells whether the player is new. The refused call stores nothing, so the
    // same test can still be assigned by the next one.
    module.SetUpTest(newOnly, false, nullptr);
    EXPECT_FALSE(module.HasValue("AB_20250730")) << "an existing player is not assigned";
    module.SetUpTest(newOnly, true, nullptr);
    EXPECT_TRUE(module.HasValue("AB_20250730"));
    module.SetUpTest(forced, true, nullptr);
    EXPECT_EQ(Data().GetInt("AB_20250806", -1), 2);
    // Writes a value other than the forced one, to show that reading a forced test does not depend
    // on what was set.
    module.SetValue("AB_20250806", 0);
    EXPECT_EQ(module.GetValue("AB_20250806", 0), 2) << "a forced test answers its value";
}

TEST_F(ABTestAssignmentTest, ReadingAVariantFoldsItIntoTheTestAndFallsBackToDefaults) {
    auto test = MakeTest("AB_20250814", {1, 1, 1});
    test->DefaultValue = 1;
    AnalyticABTestModule& module = Module({test});
    // The configuration's default of 1 wins over the caller's 0.
    EXPECT_EQ(module.GetValue("AB_20250814", 0), 1) << "nothing stored: the test's default";
    module.SetValue("AB_20250814", 5);
    // Three variants have the indices 0 to 2, and the stored 5 reads as 2, so a number beyond the
    // list still names a variant. The -1 below is passed through unfolded.
    EXPECT_EQ(module.GetValue("AB_20250814", 0), 2);
    module.SetValue("AB_20250814", -1);
    EXPECT_EQ(module.GetValue("AB_20250814", 0), -1);
    // Keys that are no test answer what is stored, else the caller's default.
    EXPECT_EQ(module.GetValue("Override.20250814", -1), -1);
    module.SetValue("Override.20250814", 4);
    EXPECT_EQ(module.GetValue("Override.20250814", -1), 4);
    EXPECT_TRUE(module.IsActive("AB_20250814"));
    EXPECT_FALSE(module.IsActive("AB_20990101"));
    EXPECT_EQ(module.GetConfig("AB_20250814"), test);
    EXPECT_EQ(module.GetConfig("AB_20990101"), nullptr);
}

TEST(ABTestConfigTest, DerivedNamesAndNumbers) {
    ABTestConfig test;
    test.KeyName = "AB_20250814";
    test.ListEventsAB = {"AB_20250814_v1", "AB_20250814_v2"};
    EXPECT_EQ(test.Date(), 20250814);
    // The version comes from the variant's name: index 1 holds the name ending in _v2.
    EXPECT_EQ(test.GetVersion(1), 2);
    EXPECT_EQ(test.GetResultAbTestAction(), "ResultAb20250814");
    EXPECT_EQ(test.GetAbTestAction("UpdateAb"), "UpdateAb20250814");
    test.customResultAction = "ResultCustom";
    // The custom name replaces the whole derived one, date included.
    EXPECT_EQ(test.GetAbTestAction("ResultAb"), "ResultCustom");
    EXPECT_EQ(test.GetLastAbName(), "AB_20250814_v2");
    test.ListEventsAB = {"AB_20250814_v3", "x", "y"};
    test.ListRandomRatio = {5, 0, 2};
    // Numbering goes on from the first name: _v3 is kept, and "x" and "y" become _v4 and _v5. The
    // weights all turn into 1, so the variant that had weight 0 can be drawn again.
    test.SetDefaultRatioAndAB();
    EXPECT_EQ(test.ListEventsAB,
              (std::vector<std::string>{"AB_20250814_v3", "AB_20250814_v4", "AB_20250814_v5"}));
    EXPECT_EQ(test.ListRandomRatio, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(test.CheckSemiOverride()) << "no percentage: never";
    test.percentOverride = 100.0f;
    // At 100 percent the answer does not depend on the draw, so no seed is needed.
    EXPECT_TRUE(test.CheckSemiOverride());
}

}  // namespace
}  // namespace KYV::test
