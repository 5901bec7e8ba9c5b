/*
 * Drives the refill popup's logic without a screen, by calling its button handlers and reading the
 * view values it offers for display. SetUp launches the modules, takes the lives down to 2 of 5
 * and opens the popup with two callbacks: one records each success as the new count and the cap,
 * the other counts closings. While open, the popup follows the lives module, so changes made there
 * show in its view.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "game/core/events/list/UIEvents.h"
#include "game/economy/lives/RefillLifePopupLogic.h"

namespace kyv::test {
namespace {

class RefillLifePopupLogicTest : public EconomyTest {
  protected:
    void SetUp() override {
        EconomyTest::SetUp();
        lifeConfig->maxLifeRefillCost = {CurrencyTypes::Coin, 900, "refill_life"};
        popup = std::make_unique<RefillLifePopupLogic>();  // listens before the module starts
        Launch();
        lives_->AddLife(-3, false);
        popup->BeforeShow({[this](int life, int max) { successes.emplace_back(life, max); },
                           [this] { ++closes; }});
    }
    void TearDown() override {
        // The popup listens for events, so it goes before the base fixture is torn down.
        popup.reset();
        EconomyTest::TearDown();
    }

    std::unique_ptr<RefillLifePopupLogic> popup;
    std::vector<std::pair<int, int>> successes;
    int closes = 0;
};

TEST_F(RefillLifePopupLogicTest, OpensWithTheModulesStateAndTheConfiguredTexts) {
    const auto& view = popup->view();
    EXPECT_EQ(view.lifeText, "2");
    // 2 of 5 lives. The loss from full in SetUp has only just started the 30-minute wait.
    EXPECT_FLOAT_EQ(view.fill, 0.4f);
    EXPECT_EQ(view.countdownText, "30:00");
    EXPECT_TRUE(view.buttonsInteractable);
    EXPECT_EQ(view.refillCostText, "900 <sprite=0>");
    EXPECT_EQ(view.raCountText, "1");
    PlaySeconds(1);
    EXPECT_EQ(popup->view().countdownText, "29:59");
}

TEST_F(RefillLifePopupLogicTest, TooFewCoinsClosesThePopupAndOpensTheShopTab) {
    Heard<EventList::UI::ShowScreenTabData> tabs(EventList::UI::SHOW_SCREEN_HOME_TAB);
    // The wallet is still empty: the click is recorded, but no spending is.
    popup->OnRefillWithCurrency();
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(tabs.payloads.size(), 1u);
    EXPECT_EQ(tabs.payloads[0].tabIndex, 2);
    EXPECT_TRUE(successes.empty());
    EXPECT_EQ(analytics_->Named("click_btn").size(), 1u);
    EXPECT_TRUE(analytics_->Named("coin_spend").empty());
}

TEST_F(RefillLifePopupLogicTest, ARefillPlaysTheSuccessToTheNewCountAndLocksTheButtons) {
    // Exactly the price, so this also checks that an equal balance is enough.
    wallet_->SetCurrency(CurrencyTypes::Coin, 900);
    popup->OnRefillWithCurrency();
    EXPECT_EQ(successes, (std::vector<std::pair<int, int>>{{5, 5}}));
    EXPECT_FALSE(popup->view().buttonsInteractable);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(analytics_->Named("coin_spend").size(), 1u);

    // Makes room for one more life. The skipped advertisement must add no success, the watched one
    // adds the second.
    lives_->AddLife(-1, false);
    ads_->answer = FakeRewardAds::Answer::Skipped;
    popup->OnWatchAdvertisement();
    EXPECT_EQ(successes.size(), 1u);
    ads_->answer = FakeRewardAds::Answer::Watched;
    popup->OnWatchAdvertisement();
    EXPECT_EQ(successes.back(), std::make_pair(5, 5));
    EXPECT_EQ(analytics_->Named("sra_position").size(), 1u);
}

TEST_F(RefillLifePopupLogicTest, InfiniteLivesShowTheirRemainingTimeInHours) {
    lives_->AddInfiniteLife(90);
    const auto& view = popup->view();
    EXPECT_TRUE(view.infiniteShown);
    // 90 minutes written with hours, where the refill wait shows minutes and seconds only.
    EXPECT_EQ(view.countdownText, "01:30:00");
    EXPECT_FLOAT_EQ(view.fill, 1.0f);
    EXPECT_FALSE(view.buttonsInteractable);
    popup->Close();
    lives_->AddLife(-1, false);  // after closing it follows nothing
    EXPECT_TRUE(popup->view().infiniteShown);
}

}  // namespace
}  // namespace kyv::test
