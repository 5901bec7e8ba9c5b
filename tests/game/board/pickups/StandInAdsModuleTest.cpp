/*
 * Checks the advertisement module that answers without a real service: the chosen reward answer
 * decides which callback runs and whether the watched count rises, a full-screen request completes
 * without showing anything, and registration gives way to a class already holding the module's
 * name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickupFixture.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/ui/level/IFullAds.h"

namespace kyv::test {
namespace {

using StandInAdsModuleTest = SpecialItemsTest;

TEST_F(StandInAdsModuleTest, AnswersRewardedAdvertisementsAsChosenAndNeverDueAnInterstitial) {
    struct Case {
        StandInAdsModule::RewardAnswer answer;
        std::vector<std::string> heard;
        int watched;
    };
    const Case cases[] = {
        {StandInAdsModule::RewardAnswer::Granted, {"complete"}, 1},
        {StandInAdsModule::RewardAnswer::Skipped, {"skip"}, 0},
        {StandInAdsModule::RewardAnswer::NotReady, {}, 0},
    };
    for (const Case& c : cases) {
        ads_->SetRewardAnswer(c.answer);
        // Cleared for each case, so `watched` is the change made by one call and not a running
        // total.
        player->watchRewardTime = 0;
        std::vector<std::string> heard;
        ShowRewardAds(
            "spot", [&heard] { heard.push_back("complete"); },
            [&heard] { heard.push_back("skip"); });
        // No frame runs between the call and this check, so the callbacks must fire inside
        // ShowRewardAds. When not ready, neither fires.
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(player->watchRewardTime, c.watched);
    }
    int completed = 0;
    int shown = 0;
    ShowFullAds([&completed] { ++completed; }, [&shown] { ++shown; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(shown, 0);
    // One module must answer for both roles; the show calls above carry no reference to it.
    EXPECT_EQ(ModuleProvider::GetByRole<IRewardAds>(), ads_);
    EXPECT_EQ(ModuleProvider::GetByRole<IFullAds>(), ads_);
}

TEST_F(StandInAdsModuleTest, TakesTheAdsModulesNameOnlyWhenNoModuleClassHasIt) {
    ModuleTypes types;
    RegisterStandInAdsModule(types);
    ASSERT_NE(types.Find("_KYV.AdsModule"), nullptr);
    EXPECT_EQ(types.Find("_KYV.AdsModule")->type, std::type_index(typeid(StandInAdsModule)));

    ModuleTypes withReal;
    // An unrelated class is used on purpose: if registration replaced the entry, the type check
    // below would see it.
    withReal.Register<CurrencyModule>("_KYV.AdsModule");  // any class already there
    RegisterStandInAdsModule(withReal);
    EXPECT_EQ(withReal.Find("_KYV.AdsModule")->type, std::type_index(typeid(CurrencyModule)));
}

}  // namespace
}  // namespace kyv::test
