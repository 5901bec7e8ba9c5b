#include <gtest/gtest.h>

#include <string>

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/views/CurrencyGroupUI.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/shop/ads/AdsModule.h"
#include "game/shop/ads/AdsPopups.h"
#include "game/shop/daily/ShopDailyRewardModule.h"
#include "game/shop/iap/IAPModule.h"
#include "game/shop/iap/LocalTestStore.h"
#include "game/shop/iap/PopupIAPStatus.h"
#include "game/shop/views/ShopScreens.h"
#include "game/ui/animation/BaseTextAnimationUI.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/grid/GridIntros.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game, headless and drawn off screen, played through its real input with a
// seed: the shop page of the in-game screen, a purchase through the desktop's local test
// store, the ad break before an interstitial and the no-ads offer; a restart on the same
// data folder reads everything back from the store.
class ShopScenarioTest : public test::AssembledGameTest {
  protected:
    ShopScenarioTest() : AssembledGameTest({2025, 5, 6, 10, 0, 0}) {}
    void SetUp() override {
        AssembledGameTest::SetUp();
        DrawFrames();
    }

    static kyv::IAPModule* Shop() { return kyv::ModuleProvider::Get<kyv::IAPModule>(); }
    static kyv::AdsModule* Ads() { return kyv::ModuleProvider::Get<kyv::AdsModule>(); }

    template <typename T>
    static bool IsOpen(T* popup) {
        return popup != nullptr && popup->gameObject().activeInHierarchy();
    }
    // What the gem bar of the in-game screen shows.
    std::string GemBarText() {
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            auto* bar = object->GetComponent<kyv::GemGroupUI>();
            if (bar != nullptr && object->activeInHierarchy() && bar->textValue.Get() != nullptr) {
                if (eng::Text* text = bar->textValue.Get()->_text.Get()) {
                    return text->text();
                }
            }
        }
        return "";
    }
    // Scrolls the open shop page until `part` sits in the middle band of the screen, as a
    // player scrolls to a row below the first ones.
    void ScrollTo(const eng::Transform& part) {
        auto* page = Named<kyv::TabShop>("TabShop");
        ASSERT_NE(page, nullptr);
        eng::ScrollRect* scroll = page->scrollItems.Get();
        ASSERT_NE(scroll, nullptr);
        const float height = static_cast<float>(eng::Screen::height());
        for (float at = 1.0f; at >= 0.0f; at -= 0.05f) {
            scroll->SetVerticalNormalizedPosition(at);
            Frames(2);
            const float y = part.position().y;
            if (y > 0.3f * height && y < 0.7f * height) {
                return;
            }
        }
        FAIL() << "the row never reaches the middle of the screen";
    }
    // The buy button of the product card `productId` on the open shop page.
    eng::Transform* BuyButton(const std::string& productId) {
        eng::Transform* card = Named("Product_" + productId);
        return card != nullptr ? kyv::uiparts::FindByName(*card, "BtnPurchase") : nullptr;
    }
};

TEST_F(ShopScenarioTest, AGemPackBoughtInTheShopTabIsInTheBarAndStaysAfterARestart) {
    LaunchToBoard(35, 120);
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    eng::Transform* shopButton = Named("BtnShop");
    ASSERT_NE(shopButton, nullptr);
    Tap(*shopButton, 1);
    Frames(40);  // the page slides in
    ASSERT_TRUE(Picture("shop-tab.png"));
    eng::Transform* buy = BuyButton("gem_pack_small");
    ASSERT_NE(buy, nullptr) << "the gem pack's card is on the shop page";
    eng::Text* price = buy->gameObject().GetComponentInChildren<eng::Text>(true);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), "$0.99");
    // The product of a feature that is off (the game pass) is not offered; the piggy bank
    // sells from its own popup.
    EXPECT_EQ(Named("Product_game_pass_premium"), nullptr);
    EXPECT_EQ(Named("Product_piggy_bank"), nullptr);

    Tap(*buy, 1);
    // The store answers on the frame after the request; the cover is up until then.
    auto* status = UI()->GetScreen<kyv::PopupIAPStatus>();
    ASSERT_NE(status, nullptr);
    Frames(3);
    EXPECT_TRUE(IsOpen(status)) << "the status popup shows the purchase";
    EXPECT_TRUE(logs.Contains("[IAP] Grant gem_pack_small"));
    Frames(30);
    EXPECT_FALSE(IsOpen(UI()->GetScreen<kyv::PopupFakeLoading>())) << "the cover is gone";
    ASSERT_TRUE(Picture("shop-status.png"));
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 100);
    Frames(60);  // one second of real time, then it closes itself
    EXPECT_FALSE(IsOpen(status));
    EXPECT_EQ(Shop()->saveData()->GetProductBuyCount("gem_pack_small"), 1);
    // Granted, saved, and only then acknowledged: the store holds nothing more.
    auto* store = KYV::Controllers::Get<kyv::LocalTestStore>();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->ReadLedger().unacknowledged.empty());
    EXPECT_TRUE(logs.Contains("[IAP] local test store: local-1 acknowledged"));
    EXPECT_EQ(GemBarText(), std::to_string(gems + 100));
    ASSERT_TRUE(Picture("shop-gems-in-bar.png"));

    Relaunch();
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 100);
    EXPECT_EQ(Shop()->saveData()->GetProductBuyCount("gem_pack_small"), 1);
    EXPECT_FALSE(logs.Contains("was granted before"));
    EXPECT_EQ(GemBarText(), std::to_string(gems + 100));

    // The starter pack sells once: its card and the in-game start-pack button give way to
    // the ultimate pack.
    ASSERT_NE(Named("BtnStartPack"), nullptr);
    EXPECT_EQ(Named("BtnUltimatePack"), nullptr);
    Tap(*Named("BtnShop"), 1);
    Frames(40);
    eng::Transform* starter = BuyButton("starter_pack");
    ASSERT_NE(starter, nullptr);
    ScrollTo(*starter);
    EXPECT_EQ(BuyButton("ultimate_pack"), nullptr);
    Tap(*starter, 1);
    Frames(100);
    EXPECT_EQ(Shop()->saveData()->GetProductBuyCount("starter_pack"), 1);
    EXPECT_EQ(BuyButton("starter_pack"), nullptr);
    EXPECT_NE(BuyButton("ultimate_pack"), nullptr);
    // The in-game buttons sit on the board's page: back there, the row has changed.
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                     kyv::EventList::UI::ShowScreenTabData(0));
    Frames(40);
    EXPECT_EQ(Named("BtnStartPack"), nullptr);
    EXPECT_NE(Named("BtnUltimatePack"), nullptr);
}

TEST_F(ShopScenarioTest, AnAdBreakPaysEnergyThenNoAdsBoughtFromItsOfferLastsForEver) {
    LaunchToBoard(35, 120);
    kyv::Pool::Get<kyv::PlayerSecret>()->decoratedCollectionCount = 2;
    ASSERT_FLOAT_EQ(kyv::Pool::Get<kyv::Game>()->timeDelayFullAds, 180.0f);
    app_->RunFrames(181, 1.0f);  // past the cooldown that started with the game
    Frames(30);
    eng::Transform* noAdsButton = Named("BtnNoAds");
    ASSERT_NE(noAdsButton, nullptr) << "the in-game no-ads button is on";

    kyv::IBoardThemeBox* box = Level()->ThemeBoxes().front();
    auto* theme = box->BoxObject().GetComponent<kyv::ThemeBox>();
    ASSERT_NE(theme, nullptr);
    const int energy = Balance(kyv::CurrencyTypes::Energy);
    TapBoard(theme->BoxPosition(), 1);
    auto* adsBreak = UI()->GetScreen<kyv::PopupAdsBreak>();
    EXPECT_TRUE(IsOpen(adsBreak)) << "the break opens with the tap";
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Energy), energy - 1) << "the tap went on at once";
    Frames(20);
    ASSERT_TRUE(Picture("ad-break.png"));
    Frames(60);  // one second of real time, then the interstitial, answered a frame later
    EXPECT_FALSE(IsOpen(adsBreak));
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Energy), energy - 1 + 2);
    EXPECT_EQ(logs.CountStartingWith("AnalyticMockEvent show_full_ad:"), 1);
    auto* offer = UI()->GetScreen<kyv::PopupNoAdsPromotion>();
    ASSERT_TRUE(IsOpen(offer)) << "the no-ads products are offered after the break";
    Frames(40);
    ASSERT_TRUE(Picture("no-ads-promotion.png"));

    eng::Transform* buy = BuyButton("no_ads");
    ASSERT_NE(buy, nullptr);
    Tap(*buy, 1);
    Frames(40);
    EXPECT_TRUE(Ads()->IsInfiniteNoAds());
    EXPECT_FALSE(IsOpen(offer)) << "a granted purchase closes the offer";
    EXPECT_FALSE(noAdsButton->gameObject().activeInHierarchy());
    Frames(90);

    Relaunch();
    EXPECT_TRUE(Ads()->IsInfiniteNoAds());
    EXPECT_EQ(Named("BtnNoAds"), nullptr) << "hidden for good";
    EXPECT_EQ(Shop()->saveData()->GetProductBuyCount("no_ads"), 1);
}

TEST_F(ShopScenarioTest,
       TheInGameShopSlidesItsRowsUntilScrolledAndAnEarlyClosedStatusLeavesNoTimer) {
    LaunchToBoard(35, 120);
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SHOP_IAP_INGAME);
    auto* shop = UI()->GetScreen<kyv::PopupShopIAPIngame>();
    ASSERT_NE(shop, nullptr);
    Frames(12);  // a frame's wait, the popup's show, then the rows start to slide
    ASSERT_TRUE(IsOpen(shop));
    kyv::VerticalMoveUpAnimUI* intro = shop->groupProductUIs.Get();
    ASSERT_NE(intro, nullptr);
    auto rowsInPlace = [intro] {
        for (const auto& cell : intro->ActiveCells()) {
            kyv::ICustomGridCell* row = cell.Get();
            if (row != nullptr && row->RectTransform()->anchoredPosition() != row->Position()) {
                return false;
            }
        }
        return !intro->ActiveCells().empty();
    };
    auto firstRowInPlace = [intro] {
        kyv::ICustomGridCell* row =
            intro->ActiveCells().empty() ? nullptr : intro->ActiveCells().front().Get();
        return row != nullptr && row->RectTransform()->anchoredPosition() == row->Position();
    };
    // Once the show has ended the rows slide in one after another.
    for (int i = 0; i < 120 && !firstRowInPlace(); ++i) {
        Frames(1);
    }
    ASSERT_TRUE(firstRowInPlace());
    EXPECT_FALSE(rowsInPlace()) << "the last rows are still on their way";
    shop->scrollItems.Get()->SetVerticalNormalizedPosition(0.5f);
    Frames(1);
    EXPECT_TRUE(rowsInPlace()) << "scrolling ends the slide";
    Frames(60);
    UI()->DismissPopup<kyv::PopupShopIAPIngame>(false, kyv::ScreenGroupTypes::Base);

    // A status popup closed by hand before its second leaves no dismissal behind: shown
    // again, it stays its own full second.
    auto* status = UI()->GetScreen<kyv::PopupIAPStatus>();
    ASSERT_NE(status, nullptr);
    UI()->ShowPopup<kyv::PopupIAPStatus>(true, kyv::ShowActions::None, kyv::PurchaseStatus::Success,
                                         kyv::ScreenGroupTypes::Base);
    Frames(30);
    UI()->DismissPopup<kyv::PopupIAPStatus>(false, kyv::ScreenGroupTypes::Base);
    EXPECT_FALSE(IsOpen(status));
    UI()->ShowPopup<kyv::PopupIAPStatus>(true, kyv::ShowActions::None, kyv::PurchaseStatus::Success,
                                         kyv::ScreenGroupTypes::Base);
    Frames(45);  // past the first one's second
    EXPECT_TRUE(IsOpen(status));
    EXPECT_TRUE(status->successNotice.Get()->activeSelf());
    Frames(60);
    EXPECT_FALSE(IsOpen(status));
}

TEST_F(ShopScenarioTest, TheDailyGiftsAreClaimedOnceADayInTheShopTabAndComeBackAfterMidnight) {
    LaunchToBoard(35, 120);
    Tap(*Named("BtnShop"));
    Frames(40);
    const auto part = [this](const std::string& gift, const std::string& name) {
        eng::Transform* card = Named("DailyGift_" + gift);
        return card != nullptr ? kyv::uiparts::FindByName(*card, name) : nullptr;
    };
    const auto claimable = [&part](const std::string& gift) {
        eng::Transform* label = part(gift, "GroupFakeBtn");
        return label != nullptr && label->gameObject().activeSelf();
    };
    const auto countdown = [&part](const std::string& gift) {
        eng::Transform* group = part(gift, "GroupCountdown");
        eng::Text* text = group != nullptr && group->gameObject().activeSelf()
                              ? group->gameObject().GetComponent<eng::Text>()
                              : nullptr;
        return text != nullptr ? text->text() : std::string();
    };
    for (const char* gift : {"daily_free_coins", "daily_free_energy", "daily_ad_gems"}) {
        ASSERT_NE(part(gift, "BtnClaim"), nullptr) << gift << " is on the shop page";
        EXPECT_TRUE(claimable(gift)) << gift << " on the first day";
    }
    EXPECT_TRUE(Picture("shop-daily-gifts.png"));

    // The free coins by a tap, the gems after the placeholder's advertisement.
    const int coins = Balance(kyv::CurrencyTypes::Coin);
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    Tap(*part("daily_free_coins", "BtnClaim"));
    Frames(60);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coins + 100);
    EXPECT_FALSE(claimable("daily_free_coins"));
    // A second or so of the 14 h to midnight has gone.
    EXPECT_EQ(countdown("daily_free_coins").rfind("13:59:5", 0), 0u)
        << countdown("daily_free_coins");
    Tap(*part("daily_ad_gems", "BtnClaim"));
    Frames(60);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 10);
    EXPECT_FALSE(claimable("daily_ad_gems"));
    EXPECT_TRUE(claimable("daily_free_energy"));
    EXPECT_TRUE(Picture("shop-daily-claimed.png"));
    // A second tap on a claimed gift pays nothing.
    Tap(*part("daily_free_coins", "BtnClaim"));
    Frames(30);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coins + 100);

    // The same day after a restart: still claimed, as saved.
    Relaunch();
    auto* daily = kyv::ModuleProvider::Get<kyv::ShopDailyRewardModule>();
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->GetRewardState("daily_free_coins"));
    EXPECT_TRUE(daily->GetRewardState("daily_ad_gems"));
    EXPECT_FALSE(daily->GetRewardState("daily_free_energy"));
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coins + 100);
    Tap(*Named("BtnShop"));
    Frames(40);
    EXPECT_FALSE(claimable("daily_free_coins"));
    EXPECT_TRUE(claimable("daily_free_energy"));

    // Past midnight while playing: every gift is offered again.
    eng::Clock::Advance(eng::kTicksPerSecond * 3600 * 14);
    Frames(90);
    for (const char* gift : {"daily_free_coins", "daily_free_energy", "daily_ad_gems"}) {
        EXPECT_TRUE(claimable(gift)) << gift << " on the next day";
    }
    EXPECT_TRUE(Picture("shop-daily-next-day.png"));
}

}  // namespace
}  // namespace app
