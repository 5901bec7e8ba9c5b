/*
 * Checks how advertising revenue is summed by kind and how milestones fire on the total, through
 * the service data record and its JSON form. Each report adds to the sums, compares the total with
 * each milestone's next threshold, and pushes an event carrying the revenue gained since that
 * milestone last fired. Init prepares the thresholds from the saved totals and must come before
 * revenue is reported. Pushes land in a list that each check takes and empties, so a later check
 * sees only new events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/json/JsonText.h"
#include "game/services/AttributionEventConfig.h"
#include "game/services/hub/ServiceData.h"

namespace KYV::test {
namespace {

struct Pushed {
    std::string name;
    float value = 0.0f;
};

// A record initialised as the hub does it, whose milestone pushes are kept.
struct RecordUnderTest {
    explicit RecordUnderTest(const AttributionEventConfig* table = nullptr, ServiceData stored = {})
        : data(std::move(stored)) {
        // The record keeps this callback for later reports and it captures `this`, so a
        // RecordUnderTest must not be copied or moved once built.
        data.Init(table, [this](const std::string& name, float value, const AnalyticParams*) {
            pushed.push_back({name, value});
        });
    }
    std::vector<Pushed> TakePushed() { return std::exchange(pushed, {}); }

    ServiceData data;
    std::vector<Pushed> pushed;
};

void ExpectPushed(const std::vector<Pushed>& actual,
                  const std::vector<std::pair<std::string, float>>& expected) {
    // The fatal check leaves this helper at once, which keeps the loop from indexing past a
    // shorter list; the calling test still goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].name, expected[i].first) << i;
        EXPECT_NEAR(actual[i].value, expected[i].second, 1e-6f) << actual[i].name;
    }
}

TEST(RevenueMilestonesTest, BuiltInCentMilestonesReportTheRevenueSinceTheirOwnLastFiring) {
    RecordUnderTest record;
    record.data.OnAdRevenue(AdsEnum::BANNER_BOTTOM, 0.012f);
    ExpectPushed(record.TakePushed(), {{"rev_all_ad_1_cent", 0.012f}});
    // The total of 0.012 passed 0.01, so the next threshold is the following multiple of the step,
    // 0.02.
    EXPECT_NEAR((*record.data.ListRevMilestones)[0].value, 0.02f, 1e-6f);

    record.data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.04f);
    // The total is now 0.052. The 1-cent milestone last fired at 0.012 and reports 0.04; the
    // 5-cent one never fired and reports the whole 0.052.
    ExpectPushed(record.TakePushed(),
                 {{"rev_all_ad_1_cent", 0.04f}, {"rev_all_ad_5_cent", 0.052f}});
}

TEST(RevenueMilestonesTest, EachKindAddsToItsOwnSumsAndTheBannerStaysOutOfTheAdSum) {
    RecordUnderTest record;
    record.data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.5f);
    record.data.OnAdRevenue(AdsEnum::REWARD, 0.25f);
    record.data.OnAdRevenue(AdsEnum::BANNER_TOP, 0.125f);
    record.data.OnAdRevenue(AdsEnum::BANNER_BOTTOM, 0.125f);
    // Both banner positions feed one banner sum and the overall total: 0.5 + 0.25 + 0.125 + 0.125
    // = 1.0. Only interstitial and reward enter the combined sum of 0.75.
    EXPECT_FLOAT_EQ(record.data.revTotalAd, 1.0f);
    EXPECT_FLOAT_EQ(record.data.revInterAd, 0.5f);
    EXPECT_FLOAT_EQ(record.data.revRewardAd, 0.25f);
    EXPECT_FLOAT_EQ(record.data.revBannerAd, 0.25f);
    EXPECT_FLOAT_EQ(record.data.revInterNReward, 0.75f);
}

TEST(RevenueMilestonesTest, AJumpFiresEveryPassedMilestoneOnceWithItsOwnShare) {
    RecordUnderTest record;
    record.data.OnAdRevenue(AdsEnum::REWARD, 0.049f);
    // 0.049 fired the 1-cent milestone and moved it to 0.05.
    ExpectPushed(record.TakePushed(), {{"rev_all_ad_1_cent", 0.049f}});
    record.data.OnAdRevenue(AdsEnum::REWARD, 0.211f);
    // The total reaches 0.26. The 5-cent milestone passes five multiples, 0.05 to 0.25, but fires
    // once, and its next threshold becomes 0.30.
    ExpectPushed(record.TakePushed(), {{"rev_all_ad_1_cent", 0.211f},
                                       {"rev_all_ad_5_cent", 0.26f},
                                       {"rev_all_ad_10_cent", 0.26f}});
    EXPECT_NEAR((*record.data.ListRevMilestones)[1].value, 0.30f, 1e-6f);
}

TEST(RevenueMilestonesTest, ARestartRebuildsTheThresholdsFromTheSavedTotals) {
    ServiceData stored;
    {
        RecordUnderTest first;
        first.data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.052f);
        // Going through the JSON text, as a saved record does, proves that what the restart needs
        // survives saving.
        stored = kyv::json::FromJsonText<ServiceData>(kyv::json::ToJsonText(first.data)).value();
    }
    RecordUnderTest second(nullptr, stored);
    // The 5-cent milestone fired at 0.052: its next threshold is 0.10, not 0.05.
    EXPECT_NEAR((*second.data.ListRevMilestones)[1].value, 0.10f, 1e-6f);
    second.data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.03f);
    // The total of 0.082 is past the 1-cent threshold of 0.06 but below 0.10. The share of 0.03
    // shows that the last firing at 0.052 was restored too.
    ExpectPushed(second.TakePushed(), {{"rev_all_ad_1_cent", 0.03f}});
}

TEST(RevenueMilestonesTest, ThresholdsAndStepsAtTheirEdges) {
    RevMilestone fiveCents("five", 0.05f);
    // 0.27 holds five whole steps of 0.05, so the threshold is the sixth, 0.30. Calling InitRev
    // again works it out anew from the given sum instead of adding to the old threshold.
    fiveCents.InitRev(0.27f);
    EXPECT_NEAR(fiveCents.value, 0.30f, 1e-6f);
    fiveCents.InitRev(0.0f);
    EXPECT_NEAR(fiveCents.value, 0.05f, 1e-6f);

    // A step of 0 fires on every report.
    RevMilestone everyReport("every", 0.0f);
    everyReport.InitRev(3.0f);
    EXPECT_TRUE(everyReport.IsEnoughRev(0.0f));
    EXPECT_TRUE(everyReport.IsEnoughRev(0.001f));
    EXPECT_TRUE(everyReport.IsEnoughRev(0.001f));
}

TEST(RevenueMilestonesTest, TheTableReplacesTheBuiltInListAndAStoredList) {
    AttributionEventConfig table;
    // The step is read from the name in cents: 100 gives 1.0 and 2 gives 0.02. "level_up" does not
    // have that form and is left out, and the table's order is kept.
    table.listData = {{"rev_all_ad_100_cent", {}}, {"rev_all_ad_2_cent", {}}, {"level_up", {}}};
    ServiceData stored;
    stored.ListRevMilestones = ServiceData::DefaultMilestones();
    RecordUnderTest record(&table, stored);
    ASSERT_EQ(record.data.ListRevMilestones->size(), 2u);
    EXPECT_EQ((*record.data.ListRevMilestones)[0].eventName, "rev_all_ad_100_cent");
    EXPECT_FLOAT_EQ((*record.data.ListRevMilestones)[0].step, 1.0f);
    EXPECT_FLOAT_EQ((*record.data.ListRevMilestones)[1].step, 0.02f);
}

TEST(RevenueMilestonesTest, TheValueToSumOfAMilestoneSeenTheFirstTimeIsTheWholeSum) {
    RecordUnderTest record;
    record.data.OnAdRevenue(AdsEnum::REWARD, 0.3f);
    EXPECT_FLOAT_EQ(record.data.GetValueToSumRevAd(RevAdType::REWARD, 5), 0.3f);
    // Marks the current reward sum, 0.3, for milestone 5, so after 0.2 more the value to sum is
    // 0.5 - 0.3 = 0.2.
    record.data.SetValueToSumRevAd(RevAdType::REWARD, 5);
    record.data.OnAdRevenue(AdsEnum::REWARD, 0.2f);
    EXPECT_FLOAT_EQ(record.data.GetValueToSumRevAd(RevAdType::REWARD, 5), 0.2f);
    // The other kinds keep maps of their own.
    EXPECT_FLOAT_EQ(record.data.GetValueToSumRevAd(RevAdType::INTER_N_REWARD, 5), 0.5f);
    EXPECT_FLOAT_EQ(record.data.GetValueToSumRevAd(RevAdType::BANNER, 5), 0.0f);
}

TEST(ServiceDataRecordTest, SavesItsKeysInOrderWithNumberKeyedMaps) {
    RecordUnderTest record;
    record.data.firstVersion = "1.2";
    // One cent is enough to fire the first milestone, so the text below shows its threshold at
    // 0.02 and 0.01 as the total at its last firing.
    record.data.OnAdRevenue(AdsEnum::INTERSTITIAL, 0.01f);
    record.data.SetValueToSumRevAd(RevAdType::INTER, 5);
    // These parameters do not reach the saved text: `dictCustomParams` is still null there and
    // absent after reading back.
    record.data.SetDictEventParam("play_level", [] { return AnalyticParams{}; });
    const std::string text = kyv::json::ToJsonText(record.data);

    EXPECT_EQ(text,
              R"({"isNoAds":false,"isNoAdsReward":false,"isInterFallbackForReward":false,)"
              R"("timeCheckType":0,"firstVersion":"1.2","currentVersion":null,)"
              R"("curAbTestDate":null,"installTime":null,"updateTime":null,)"
              R"("analyticsPseudoId":null,"dictCustomParams":null,"revTotalAd":0.01,)"
              R"("revInterAd":0.01,"dictMilestoneInter":{"5":0.01},"revRewardAd":0.0,)"
              R"("dictMilestoneReward":{},"revBannerAd":0.0,"dictMilestoneBanner":{},)"
              R"("revInterNReward":0.01,"dictMilestoneRewardNInter":{},)"
              R"("lastRevSocialPurchase":0.0,"dictMilestoneCentRev":{"0.01":0.01,"0.05":0.0,)"
              R"("0.1":0.0,"0.5":0.0,"1":0.0},"listSavedAbVersion":null,"ListRevMilestones":[)"
              R"({"step":0.01,"value":0.02,"eventName":"rev_all_ad_1_cent"},)"
              R"({"step":0.05,"value":0.05,"eventName":"rev_all_ad_5_cent"},)"
              R"({"step":0.1,"value":0.1,"eventName":"rev_all_ad_10_cent"},)"
              R"({"step":0.5,"value":0.5,"eventName":"rev_all_ad_50_cent"},)"
              R"({"step":1.0,"value":1.0,"eventName":"rev_all_ad_100_cent"}]})");

    const ServiceData back = kyv::json::FromJsonText<ServiceData>(text).value();
    ASSERT_TRUE(back.dictMilestoneCentRev.has_value());
    // Looking up a float key needs an exact match, so this also proves that the key text "0.01"
    // reads back as the same float.
    EXPECT_FLOAT_EQ(back.dictMilestoneCentRev->find(0.01f)->second, 0.01f);
    EXPECT_FLOAT_EQ(back.dictMilestoneInter->find(5)->second, 0.01f);
    EXPECT_FALSE(back.dictCustomParams.has_value());
    EXPECT_EQ(kyv::json::ToJsonText(back), text);
}

TEST(ServiceDataRecordTest, ARecordWithMissingOrStrangeKeysReadsWithDefaults) {
    const std::optional<ServiceData> partial =
        kyv::json::FromJsonText<ServiceData>(R"({"isNoAds":true,"revTotalAd":0.5})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_TRUE(partial->isNoAds);
    // A missing map stays absent instead of becoming an empty one, so code that uses it has to
    // check for a value first.
    EXPECT_FALSE(partial->dictMilestoneCentRev.has_value());

    // A map key that is no number makes the record unreadable rather than silently wrong.
    EXPECT_FALSE(
        kyv::json::FromJsonText<ServiceData>(R"({"dictMilestoneInter":{"five":1}})").has_value());
}

}  // namespace
}  // namespace KYV::test
