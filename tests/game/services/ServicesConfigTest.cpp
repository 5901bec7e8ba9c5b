/*
 * Checks the services configuration on its own, without a hub: which version block and A/B tests a
 * platform gets, how wrongly typed JSON is read, and how the advertisement list is ordered. Tests
 * fill the public fields directly and then call the methods that interpret them. Some of those
 * methods change the configuration in place, activating tests or sorting the list, so later checks
 * in a test depend on the calls before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/config/ConfigReader.h"
#include "game/services/ServicesConfig.h"

namespace KYV::test {
namespace {

// IsActive is left at its default of false, so a true seen later was set by the configuration.
std::shared_ptr<ABTestConfig> AbTest(const std::string& key, const std::string& platform) {
    auto test = std::make_shared<ABTestConfig>();
    test->KeyName = key;
    test->platform = platform;
    return test;
}

TEST(ServicesConfigTest, ThePlatformTextChoosesTheVersionBlockIgnoringCase) {
    ServicesConfig config;
    config.versionAndroid.abTest = "AB_A";
    config.versionIOS.abTest = "AB_I";
    // Only "ios" in some mix of cases picks the iOS block; other text falls to Android. The text
    // is not trimmed, so "ios " with its trailing blank is Android too.
    for (const auto& [platform, abTest] :
         std::vector<std::pair<std::string, std::string>>{{"iOS", "AB_I"},
                                                          {"IOS", "AB_I"},
                                                          {"android", "AB_A"},
                                                          {"", "AB_A"},
                                                          {"ios ", "AB_A"}}) {
        config.platform = platform;
        EXPECT_EQ(config.GetPlatformVersion().abTest, abTest) << platform;
    }
}

TEST(ServicesConfigTest, AbTestsAreFilteredAndActivatedByPlatformOnlyWhenAsked) {
    ServicesConfig config;
    // One test for the other platform, one for the same platform in different case, and one with a
    // blank platform, which passes the filter on iOS.
    config.abTestConfigs = {AbTest("AB_1", "android"), AbTest("AB_2", "iOS"), AbTest("AB_3", " ")};
    config.platform = "ios";
    config.versionIOS.abTest = "AB_2";
    EXPECT_EQ(config.GetListAbTestConfig().size(), 3u);
    config.SetActiveAbByVersion();
    EXPECT_FALSE(config.abTestConfigs[1]->IsActive) << "nothing changes without the switch";

    config.isVersionByPlatform = true;
    const auto list = config.GetListAbTestConfig();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->KeyName, "AB_2");
    EXPECT_EQ(list[1]->KeyName, "AB_3");
    config.SetActiveAbByVersion();
    // Passing the filter is not enough: AB_3 is in the list but stays inactive, because versionIOS
    // names only AB_2.
    EXPECT_FALSE(config.abTestConfigs[0]->IsActive);
    EXPECT_TRUE(config.abTestConfigs[1]->IsActive);
    EXPECT_FALSE(config.abTestConfigs[2]->IsActive);
}

TEST(ServicesConfigTest, AnAbTestValueOfTheWrongKindKeepsItsDefaultAndIsLogged) {
    // One wrong value per member: text for a bool, a number among texts, a text among numbers, and
    // a number where an object belongs.
    const nlohmann::json json = nlohmann::json::parse(R"({"abTestConfigs": [
        {"KeyName": "AB_20250101", "IsActive": "true", "DefaultValue": 1,
         "ListEventsAB": ["AB_20250101_v0", 3], "ListRandomRatio": [1, "2", 3]},
        7]})");
    eng::LogCapture logs;
    ServicesConfig config;
    config.Read(kyv::ConfigReader(json, nullptr, "ServicesConfig"));
    // The stray 7 still takes up an entry in the list of objects, while in the lists of plain
    // values a wrong element is left out, so [1, "2", 3] becomes {1, 3}.
    ASSERT_EQ(config.abTestConfigs.size(), 2u);
    const ABTestConfig& test = *config.abTestConfigs[0];
    EXPECT_EQ(test.KeyName, "AB_20250101");
    EXPECT_FALSE(test.IsActive);
    EXPECT_EQ(test.DefaultValue, 1);
    EXPECT_EQ(test.ListEventsAB, std::vector<std::string>{"AB_20250101_v0"});
    EXPECT_EQ(test.ListRandomRatio, (std::vector<int>{1, 3}));
    // Members nested inside an A/B test are reported under the same "ServicesConfig" name as the
    // outer list.
    for (const char* member : {"IsActive", "ListEventsAB", "ListRandomRatio", "abTestConfigs"}) {
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Error,
                                  std::string("Config ServicesConfig: member \"") + member +
                                      "\" has the wrong kind of value; its default is kept"))
            << member;
    }
}

TEST(ServicesConfigTest, TheWaterfallIsSortedByDescendingEcpmOnceAndThenKept) {
    ServicesConfig config;
    for (const double ecpm : {1.0, 3.0, 2.0, 3.0}) {
        EcpmAdConfig set;
        set.Ecpm = ecpm;
        // The size before the push is the entry's original position, which gives 0@1, 1@3, 2@2 and
        // 3@3. The two entries at 3 show that equal values keep their order.
        set.Config.android.appID = std::to_string(config.EcpmAds.size());
        config.EcpmAds.push_back(set);
    }
    std::vector<EcpmAdConfig>& waterfall = config.GetEcpmAdsWaterfall();
    std::vector<std::string> order;
    for (const EcpmAdConfig& set : waterfall) {
        order.push_back(set.Config.android.appID + "@" +
                        std::to_string(static_cast<int>(set.Ecpm)));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"1@3", "3@3", "2@2", "0@1"}));
    EXPECT_EQ(&waterfall, &config.EcpmAds) << "the asset's own list, sorted in place";
    // With the first entry at 0, another sort would move it to the end and bring a 3 to the front.
    waterfall.front().Ecpm = 0.0;
    EXPECT_EQ(config.GetEcpmAdsWaterfall().front().Ecpm, 0.0) << "not sorted again";
}

}  // namespace
}  // namespace KYV::test
