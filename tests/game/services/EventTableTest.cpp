/*
 * Checks how the event table turns rows named by a pattern into typed lists, and how spreadsheet
 * rows are merged into it. Most list getters cut a prefix, and in some cases a suffix, from the
 * row's name and keep the row only if a whole number is left. The tests fill listData directly or
 * through UpdateData() and then ask the getters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/services/AttributionEventConfig.h"

namespace KYV::test {
namespace {

AttributionEventConfig TableOf(const std::vector<std::string>& names) {
    AttributionEventConfig table;
    for (const std::string& name : names) {
        table.listData.push_back({name, {}});
    }
    return table;
}

// "play_level_first_time_3" also begins with "play_level_", but "first_time_3" is no number, so it
// stays out of the play-level list. In the same way "rev_inter_n_reward_10" does not count as an
// interstitial milestone. A type without a usable row still has an entry with an empty list, which
// at() relies on.
TEST(EventTableTest, NumberedRowsFeedTheirListsByPrefix) {
    const AttributionEventConfig table = TableOf(
        {"play_level_1", "play_level_10", "play_level_first_time_3", "inter_4", "rev_inter_2",
         "rev_inter_n_reward_10", "rev_inter_-1", "rev_reward_5", "rev_banner_x", "inter_4"});
    EXPECT_EQ(table.GetListPlayLevel(), (std::vector<int>{1, 10}));
    EXPECT_EQ(table.GetListPlayLevelFirstTime(), (std::vector<int>{3}));
    // Duplicates stay; the revenue rows stay out through the ignore text.
    EXPECT_EQ(table.GetListInter(), (std::vector<int>{4, 4}));
    const auto milestones = table.GetListMilestone();
    EXPECT_EQ(milestones.at(RevAdType::INTER), (std::vector<int>{2, -1}));
    EXPECT_EQ(milestones.at(RevAdType::INTER_N_REWARD), (std::vector<int>{10}));
    EXPECT_EQ(milestones.at(RevAdType::REWARD), (std::vector<int>{5}));
    EXPECT_TRUE(milestones.at(RevAdType::BANNER).empty());
}

// Blanks around the number and a leading sign are accepted, but the whole rest must be an int:
// "1.5" fails, and 99999999999 is beyond the int range and gives no value instead of a cut one. A
// suffix that is asked for must be there, and the name must begin with the prefix.
TEST(EventTableTest, NumberListParsing) {
    struct Case {
        const char* name;
        const char* prefix;
        const char* end;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"play_level_12", "play_level_", "", 12},
        {"play_level_ 12 ", "play_level_", "", 12},
        {"play_level_+5", "play_level_", "", 5},
        {"rev_inter_-1", "rev_inter_", "", -1},
        {"play_level_1.5", "play_level_", "", std::nullopt},
        {"play_level_", "play_level_", "", std::nullopt},
        {"play_level_first_time_5", "play_level_", "", std::nullopt},
        {"play_level_99999999999", "play_level_", "", std::nullopt},
        {"rev_all_ad_5_cent", "rev_all_ad_", "_cent", 5},
        {"rev_all_ad_5", "rev_all_ad_", "_cent", std::nullopt},
        {"level_5", "play_level_", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AttributionEventConfig::TryGetValueEvent(c.name, c.prefix, c.end), c.number)
            << c.name;
    }
}

// The number is in cents and the step in whole units: 100 gives 1.0 and 5 gives 0.05. Rows keep
// the table's order, the one without a number is dropped, and value starts equal to the step.
TEST(EventTableTest, CentMilestonesTakeTheirStepFromTheName) {
    const AttributionEventConfig table =
        TableOf({"rev_all_ad_100_cent", "rev_all_ad_5_cent", "rev_all_ad_x_cent"});
    const std::vector<RevMilestone> milestones = table.GetListRevAllAdCentMilestone();
    ASSERT_EQ(milestones.size(), 2u);
    EXPECT_EQ(milestones[0].eventName, "rev_all_ad_100_cent");
    EXPECT_FLOAT_EQ(milestones[0].step, 1.0f);
    EXPECT_FLOAT_EQ(milestones[1].step, 0.05f);
    EXPECT_FLOAT_EQ(milestones[1].value, 0.05f);
}

// GetEventParam() returns the first row of a name and minds upper and lower case, while
// GetDictEvent() keeps the last token, "tok2", and leaves out the row with an empty one. The
// purchase rows carry opposite flags, yet each list names purchase once.
TEST(EventTableTest, LookUpsOfRepeatedNames) {
    AttributionEventConfig table;
    table.listData.push_back({"purchase", {"tok1", true, true, false}});
    table.listData.push_back({"level_up", {"", false, false, false}});
    table.listData.push_back({"purchase", {"tok2", false, false, true}});
    ASSERT_NE(table.GetEventParam("purchase"), nullptr);
    EXPECT_EQ(table.GetEventParam("purchase")->param.attributionEventId, "tok1");
    EXPECT_EQ(table.GetEventParam("Purchase"), nullptr);
    const auto dict = table.GetDictEvent();
    ASSERT_EQ(dict.size(), 1u);
    EXPECT_EQ(dict[0].second, "tok2");
    EXPECT_EQ(table.GetAnalyticsIgnoreList(), (std::vector<std::string>{"level_up", "purchase"}));
    EXPECT_EQ(table.GetAttributionRevenueList(), (std::vector<std::string>{"purchase"}));
}

// Four rows remain: the nameless one is skipped, and the second purchase updates the first instead
// of adding a row. Blanks around headings and cells are trimmed. first_open_unique ends up pushed
// to analytics although its cell says FALSE, while the second sheet's FALSE for purchase holds.
TEST(EventTableTest, SheetImportMergesTheMarketingSheetOverTheDefaultOne) {
    AttributionEventConfig table;
    table.UpdateData({{" Event ", "Attribution", "Analytics ", "Attribution in app revenue"},
                      {"first_open_unique", "abc", "FALSE", ""},
                      {"purchase", "p1", "", "FALSE"},
                      {"", "ignored", "TRUE", "TRUE"}},
                     true);
    table.UpdateData({{"Event", "Attribution", "Analytics", "Attribution in app revenue"},
                      {"purchase", " p2 ", "FALSE", "TRUE"},
                      {"ad_click", "c1", "TRUE"},
                      {"tutorial"}},
                     false);
    ASSERT_EQ(table.listData.size(), 4u);
    const auto* unique = table.GetEventParam("first_open_unique");
    EXPECT_TRUE(unique->param.isUnique);
    EXPECT_TRUE(unique->param.isPushEventAnalytics);
    const auto* purchase = table.GetEventParam("purchase");
    EXPECT_EQ(purchase->param.attributionEventId, "p2");
    EXPECT_FALSE(purchase->param.isPushEventAnalytics);
    EXPECT_TRUE(purchase->param.isAttributionRev);
    EXPECT_TRUE(table.GetEventParam("ad_click")->param.isPushEventAnalytics);
    // A short row reads its missing cells as empty.
    EXPECT_FALSE(table.GetEventParam("tutorial")->param.isPushEventAnalytics);
    // A negative column index gives an empty text instead of a read outside the row.
    EXPECT_EQ(AttributionEventConfig::GetValue(-1, {"a"}), "");
}

}  // namespace
}  // namespace KYV::test
