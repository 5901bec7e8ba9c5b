#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PickupsFixture.h"
#include "engine/render/text/InlineSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/pickups/PickupPanel.h"
#include "game/board/pickups/PickupPanelBuilder.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/ui/art/UiArt.h"

namespace kyv::test {
namespace {

// The panel as the in-game screen holds it, initialised, over the fixture's board.
class SpecialItemPanelTest : public SpecialItemsTest {
  protected:
    void SetUp() override {
        SpecialItemsTest::SetUp();
        eng::GameObject& screen = app().scene().CreateGameObject("ScreenInGame");
        panel = &BuildSpecialItemPanel(app().scene(), &screen.transform(), art);
        panel->Init();
    }

    // Taps the item as a player would (the panel opens through its registration).
    void Tap(SpecialItem& item) {
        eng::PointerEventData data;
        item.OnPointerClick(data);
    }

    static void Click(eng::Button* button) {
        ASSERT_NE(button, nullptr);
        button->onClick().Invoke();
    }

    static bool Shown(eng::Component* component) {
        return component->gameObject().activeInHierarchy();
    }

    UiArt art;
    SpecialItemPanel* panel = nullptr;
};

TEST_F(SpecialItemPanelTest, OpensHiddenAfterInitAndShowsTheNormalItemsTexts) {
    EXPECT_FALSE(panel->IsOpen());
    struct Case {
        std::string id;
        std::string guide;
        std::string payout;
    };
    const Case cases[] = {
        {"energy_5", "MAX Level. TAP to collect", "<sprite=0> 10"},
        {"energy_4", "Level 4. TAP to collect or MERGE for more", "<sprite=0> 8"},
        {"energy_1", "Level 1. TAP to collect or MERGE for more", "<sprite=0> 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SpecialItem& item = MakeItem(c.id);
        Tap(item);
        ASSERT_TRUE(panel->IsOpen());
        EXPECT_EQ(panel->claimingItem(), &item);
        EXPECT_EQ(panel->normalGuideTxt->text(), c.guide);
        EXPECT_EQ(panel->claimAmountTxt.front()->text(), c.payout);
        EXPECT_TRUE(Shown(panel->normalGuideTxt));
        EXPECT_TRUE(Shown(panel->claimButton));
        EXPECT_FALSE(Shown(panel->popGuideTxt));
        EXPECT_FALSE(panel->popBtnContainer->activeInHierarchy());
        EXPECT_FALSE(panel->popTimeContainer->activeInHierarchy());
        EXPECT_EQ(panel->icon->sprite(), item.CurrentSprite());
        Click(panel->closeButton);
        EXPECT_FALSE(panel->IsOpen());
    }
}

TEST_F(SpecialItemPanelTest, ABubbleShowsItsPriceAndTimeLeft) {
    energy->spriteAsset = "Energy";
    energy->popSpriteAsset = "Gem";
    SpecialItem& bubble = MakeItem("energy_bubble_3");  // pop price 30, 90 s to live
    PlaySeconds(5);
    Tap(bubble);
    // The payout draws the energy icon and the price the gem, each from its own set.
    const auto& payoutIcons = panel->claimAmountTxt.front()->spriteAsset();
    const auto& priceIcons = panel->popRequireTxt->spriteAsset();
    ASSERT_NE(payoutIcons, nullptr);
    ASSERT_NE(priceIcons, nullptr);
    EXPECT_NE(payoutIcons->Get(0), nullptr);
    EXPECT_NE(priceIcons->Get(0), nullptr);
    EXPECT_NE(payoutIcons->Get(0), priceIcons->Get(0));
    EXPECT_TRUE(Shown(panel->popGuideTxt));
    EXPECT_TRUE(panel->popBtnContainer->activeInHierarchy());
    EXPECT_TRUE(panel->popTimeContainer->activeInHierarchy());
    EXPECT_FALSE(Shown(panel->claimButton));
    EXPECT_EQ(panel->popRequireTxt->text(), "<sprite=0>30");
    EXPECT_EQ(panel->popupRemainTxt->text(), "...");
    PlaySeconds(1);
    EXPECT_EQ(panel->popupRemainTxt->text(), "01:24");
    // The marker follows the item.
    ASSERT_EQ(board->Count(SpecialEffect::Choosing), 1);
}

TEST_F(SpecialItemPanelTest, CollectingPaysAndClosesThePanel) {
    SpecialItem& item = MakeItem("gem_2");
    Tap(item);
    Click(panel->floatClaimButton);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Gem), 4);
    EXPECT_EQ(board->removed, (std::vector<SpecialItem*>{&item}));
    EXPECT_EQ(board->returned.size(), 1u);  // the marker went back
}

TEST_F(SpecialItemPanelTest, PoppingWithoutEnoughMoneyOpensTheShopTabAndKeepsEverything) {
    Heard<EventList::UI::ShowScreenTabData> tabs(EventList::UI::SHOW_SCREEN_INGAME_TAB);
    wallet_->SetCurrency(CurrencyTypes::Gem, 30);
    SpecialItem& bubble = MakeItem("energy_bubble_4");  // price 40 gems
    Tap(bubble);
    Click(panel->popGemButton);
    ASSERT_EQ(tabs.payloads.size(), 1u);
    EXPECT_EQ(tabs.payloads[0].tabIndex, 2);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Gem), 30);
    EXPECT_TRUE(board->removed.empty());
    EXPECT_EQ(controller_->popupBubbleCount(), 2);

    // With the price in hand the bubble pops: the price is spent, the payout granted, the
    // lucky-pack check runs.
    wallet_->SetCurrency(CurrencyTypes::Gem, 45);
    Click(panel->popGemButton);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Gem), 5);
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Energy), 80);
    EXPECT_EQ(board->removed, (std::vector<SpecialItem*>{&bubble}));
    EXPECT_EQ(controller_->popupBubbleCount(), 0);
}

TEST_F(SpecialItemPanelTest, AnAdvertisementPopsTheBubbleOnlyWhenGranted) {
    SpecialItem& bubble = MakeItem("gem_bubble_1");
    Tap(bubble);
    using Answer = KYV::test::ScriptedAdsService::RewardAnswer;
    for (auto answer : {Answer::NotLoaded, Answer::Skipped}) {
        adService_->rewardAnswer = answer;
        Click(panel->popAdsButton);
        app().RunFrames(2, kFrame);  // the advertisement answers on a later frame
        EXPECT_TRUE(panel->IsOpen());
        EXPECT_EQ(panel->claimingItem(), &bubble);
        EXPECT_TRUE(board->removed.empty());
        EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Gem), 0);
        EXPECT_EQ(controller_->popupBubbleCount(), 2);
    }
    adService_->rewardAnswer = Answer::Watched;
    Click(panel->floatPopAdsButton);
    EXPECT_TRUE(panel->IsOpen()) << "not in the frame of the click";
    app().RunFrames(2, kFrame);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Gem), 20);
    EXPECT_EQ(board->removed, (std::vector<SpecialItem*>{&bubble}));
    // The one not loaded never reached the service.
    EXPECT_EQ(adService_->ShowCount(KYV::AdsEnum::REWARD), 2);
}

TEST_F(SpecialItemPanelTest, AnOpenPanelHoldsTheBubblesCountdownUntilItCloses) {
    SpecialItem& bubble = MakeItem("energy_bubble_1");
    PlaySeconds(50);
    Tap(bubble);
    // The bubble's own countdown is paused: its time runs out behind the panel, which only
    // shows it.
    PlaySeconds(45);
    EXPECT_TRUE(board->removed.empty());
    EXPECT_EQ(panel->popupRemainTxt->text(), "00:00");
    // Closed, the bubble counts down again from what is left, and bursts on the next tick.
    Click(panel->closeButton);
    EXPECT_TRUE(board->removed.empty());
    PlaySeconds(1);
    EXPECT_EQ(board->removed, (std::vector<SpecialItem*>{&bubble}));
    EXPECT_EQ(board->Count(SpecialEffect::BubbleExplode), 1);
}

TEST_F(SpecialItemPanelTest, TappingAnotherItemGivesTheShownBubbleItsCountdownBack) {
    SpecialItem& first = MakeItem("energy_bubble_1");
    SpecialItem& second = MakeItem("gem_1");
    Tap(first);
    EXPECT_TRUE(time_->Countdowns().size() == 1u);  // only the panel's
    Tap(second);
    EXPECT_EQ(panel->claimingItem(), &second);
    EXPECT_EQ(board->returned.size(), 1u);  // the first marker went back
    // The first bubble counts down on its own again (beside the panel's countdown).
    bool firstCounts = false;
    for (const auto& [callback, remaining] : time_->Countdowns()) {
        firstCounts = firstCounts || callback == EventList::Time::CountdownCallback(
                                                     &first, &SpecialItem::OnCountdown90s);
    }
    EXPECT_TRUE(firstCounts);
}

}  // namespace
}  // namespace kyv::test
