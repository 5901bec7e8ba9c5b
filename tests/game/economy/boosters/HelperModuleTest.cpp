/*
 * Checks how helper counts are saved, reported, spent, granted and bought. Each test launches the
 * module first, then drives it through its own methods, a raised event, a reward, a cheat row or
 * BuyHelper. Results are read back from the held count, the save record, the analytics events and
 * the wallet. The update listener is attached in SetUp, ahead of the launch, so the report made
 * while loading is heard too.
 */
#include <gtest/gtest.h>

#include "BoostersFixture.h"
#include "game/core/events/list/HelperEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/economy/boosters/helpers/HelperBuyLogic.h"
#include "game/economy/rewards/RewardUtils.h"

namespace kyv::test {
namespace {

using HelperEvents = EventList::Helper;

class HelperTest : public BoostersTest {
  protected:
    void SetUp() override {
        BoostersTest::SetUp();
        updates.Listen();
    }
    HelperSaveData& save() { return *helpers_->Save(); }
    // The purchase tests depend on this first configured entry: a price of 100 coins for 3 helpers
    // of type None.
    const HelperConfigData& entry() const { return helperConfig->listHelperDatas[0]; }
    int Coins() const { return wallet_->GetCurrency(CurrencyTypes::Coin); }

    Heard<HelperEvents::HelperUpdatedData> updates{HelperEvents::HELPER_UPDATED};
};

TEST_F(HelperTest, AFreshRecordHoldsANoneEntryInEveryDictionaryAndReportsItOnce) {
    LaunchBoosters();
    ASSERT_EQ(updates.payloads.size(), 1u);
    EXPECT_EQ(updates.payloads[0].type, HelperTypes::None);
    EXPECT_EQ(updates.payloads[0].oldValue, 0);
    EXPECT_EQ(updates.payloads[0].newValue, 0);
    EXPECT_EQ(updates.payloads[0].animType, TextAnimTypes::Instant);
    // Comparing the whole string fixes the field names, their order and the writing of types by
    // name, so a renamed or reordered field fails here.
    EXPECT_EQ(helpers_->GetSaveData()->GetValue(),
              "{\"dictHelperCount\":{\"None\":0},\"dictHelperAddedFirstTime\":{\"None\":false},"
              "\"dictHelperShowedTutorial\":{\"None\":false},"
              "\"dictHelperUsedCountLifetime\":{\"None\":0},"
              "\"dictHelperUsedCountLevel\":{\"None\":0},\"dictHelperBuyCount\":{\"None\":0},"
              "\"Key\":\"_KYV.HelperModule\"}");
}

TEST_F(HelperTest, CountsSurviveARestartAndAreReportedAtLoad) {
    LaunchBoosters();
    helpers_->AddHelper(HelperTypes::None, 4);
    ASSERT_TRUE(helpers_->ConsumeHelper(HelperTypes::None, 1));
    // Listening again inside the restart catches the load report, which goes from 0 to 3 (4 added,
    // 1 used); the earlier consume would have shown 4 as its old value.
    Restart([this] { updates.Listen(); });
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 3);
    EXPECT_EQ(save().GetHelperUsedCountLifetime(HelperTypes::None), 1);
    EXPECT_EQ(updates.payloads.back().oldValue, 0);
    EXPECT_EQ(updates.payloads.back().newValue, 3);
}

TEST_F(HelperTest, ConsumingMoreThanHeldChangesNothing) {
    LaunchBoosters();
    helpers_->AddHelper(HelperTypes::None, 2);
    // Taken after the load and the add, so only an update from the refused call could change it.
    const size_t heard = updates.payloads.size();
    EXPECT_FALSE(helpers_->ConsumeHelper(HelperTypes::None, 3));
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 2);
    EXPECT_EQ(save().GetHelperUsedCountLevel(HelperTypes::None), 0);
    EXPECT_EQ(updates.payloads.size(), heard);
    // Spending exactly what is held is allowed: 2 - 2 leaves 0.
    EXPECT_TRUE(helpers_->ConsumeHelper(HelperTypes::None, 2));
    EXPECT_EQ(updates.payloads.back().oldValue, 2);
    EXPECT_EQ(updates.payloads.back().newValue, 0);
}

TEST_F(HelperTest, EveryLevelWinReportsTheUsesAndStartsTheLevelCountAgain) {
    LaunchBoosters();
    helpers_->AddHelper(HelperTypes::None, 5);
    helpers_->ConsumeHelper(HelperTypes::None, 2);
    // No helper is used between the two wins, so the second report shows what the first one reset:
    // lifetime stays 2 while the level count drops from 2 to 0. The reset has to come after the
    // report, or the first win would already say 0.
    for (int win = 0; win < 2; ++win) {
        EventDispatcher::RaiseEvent(nullptr, EventList::GamePlay::LEVEL_WIN);
    }
    const auto totals = analytics_->Named("total_use_item");
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(std::get<std::string>(*totals[0].Find("item_type")), "none");
    EXPECT_EQ(std::get<int>(*totals[0].Find("lifetime_number_used")), 2);
    EXPECT_EQ(std::get<int>(*totals[0].Find("level_number_used")), 2);
    EXPECT_EQ(std::get<int>(*totals[1].Find("lifetime_number_used")), 2);
    EXPECT_EQ(std::get<int>(*totals[1].Find("level_number_used")), 0);
}

TEST_F(HelperTest, ARewardAddsHelpersOnlyForTheExactTypeName) {
    LaunchBoosters();
    RewardUtils::ClaimReward(RewardData("None", RewardTypes::Number, 3), "shop", false);
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 3);
    // Matching is case-sensitive, even though analytics writes this same type as "none".
    for (const char* id : {"none", "NONE"}) {
        RewardUtils::ClaimReward(RewardData(id, RewardTypes::Number, 3), "shop", false);
    }
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 3);
    ASSERT_TRUE(cheats_->Run("Add None", 10));
    EXPECT_EQ(cheats_->DefaultInput("Add None"), 10);
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 13);
}

TEST_F(HelperTest, BuyingForCoinsChargesThePriceAndAddsAPurchase) {
    LaunchBoosters();
    // Tops the wallet up to exactly 250 whatever it started with, so a price of 100 leaves 150.
    wallet_->AddCurrency(CurrencyTypes::Coin, 250 - Coins(), "test");
    EXPECT_EQ(BuyHelper(entry(), true), HelperBuyResult::Bought);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 3);
    const auto bought = analytics_->Named("buy_item");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*bought[0].Find("item_type")), "none");
    EXPECT_EQ(std::get<int>(*bought[0].Find("number_use")), 0);
}

TEST_F(HelperTest, TooFewCoinsOpenTheShopAndChargeNothing) {
    LaunchBoosters();
    // One coin short of the price, the closest balance that must still be refused.
    wallet_->AddCurrency(CurrencyTypes::Coin, 99 - Coins(), "test");
    int shopAsked = 0;
    struct Counter {
        int* count;
        void On() { ++*count; }
    } counter{&shopAsked};
    EventDispatcher::RegisterListener(&counter, EventList::UI::SHOW_SHOP_IAP_INGAME,
                                      {&counter, &Counter::On});
    EXPECT_EQ(BuyHelper(entry(), true), HelperBuyResult::NotEnoughCoins);
    EXPECT_EQ(shopAsked, 1);
    EXPECT_EQ(Coins(), 99);
    EXPECT_EQ(helpers_->GetHelper(HelperTypes::None), 0);
    // Coins are still short here, yet the answer is NoButton: a false second argument is decided
    // before the balance and does not ask for the shop.
    EXPECT_EQ(BuyHelper(entry(), false), HelperBuyResult::NoButton);
    EXPECT_EQ(shopAsked, 1);
    // The counter lives on this test's stack, so it must be unregistered before the test returns,
    // or the dispatcher would keep a pointer to a dead object.
    EventDispatcher::RemoveListenersOf(&counter);
}

}  // namespace
}  // namespace kyv::test
