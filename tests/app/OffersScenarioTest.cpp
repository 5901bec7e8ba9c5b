#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/board/level/LevelController.h"
#include "game/content/popups/PopupNewContent.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/config/Settings.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/debug/rows/CheatCode.h"
#include "game/debug/rows/ModuleController.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/lives/LifeModule.h"
#include "game/economy/popups/PopupClaimRewardUI.h"
#include "game/features/chests/ChestModules.h"
#include "game/features/pass/GamePassModule.h"
#include "game/features/pass/GamePassViews.h"
#include "game/features/piggy/PiggyBankModule.h"
#include "game/features/piggy/PiggyBankViews.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/shop/iap/IAPModule.h"
#include "game/shop/offers/IAPOfferUI.h"
#include "game/shop/offers/OfferPopups.h"
#include "game/ui/animation/SimpleProgressBar.h"
#include "game/ui/art/UiParts.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"
#include "tests/app/AssembledGameTest.h"
#include "tools/content_host/ContentHost.h"

namespace app {
namespace {

// The assembled game, headless and drawn off screen, played through its real input with a
// seed: themes finished on the board bring the super pack, popped bubbles the lucky pack;
// an offer bought from its popup pays into the wallet, and a restart on the same data
// folder keeps the balance and the offer still running. The piggy bank and the chests
// fill, show in the home row and pay out.
class OffersScenarioTest : public test::AssembledGameTest {
  protected:
    OffersScenarioTest() : AssembledGameTest({2025, 5, 6, 10, 0, 0}) {}
    void SetUp() override {
        AssembledGameTest::SetUp();
        DrawFrames();
    }

    static kyv::IAPModule* Shop() { return kyv::ModuleProvider::Get<kyv::IAPModule>(); }

    template <typename T>
    static bool IsOpen() {
        T* popup = UI()->GetScreen<T>();
        return popup != nullptr && popup->gameObject().activeInHierarchy();
    }
    // The named part of an open popup.
    template <typename T>
    eng::Transform* PartOf(const std::string& name) {
        T* popup = UI()->GetScreen<T>();
        return popup != nullptr ? kyv::uiparts::FindByName(popup->transform(), name) : nullptr;
    }
    template <typename T>
    std::string CountdownOf() {
        T* popup = UI()->GetScreen<T>();
        kyv::IAPOfferUI* offer = popup != nullptr ? popup->iapOfferUI.Get() : nullptr;
        return offer != nullptr && offer->txtCountdown.Get() != nullptr
                   ? offer->txtCountdown.Get()->text()
                   : "";
    }
    template <typename T>
    void Close() {
        eng::Transform* close = PartOf<T>("BtnClose");
        ASSERT_NE(close, nullptr);
        Tap(*close, 1);
        Seconds(0.6f);
        ASSERT_FALSE(IsOpen<T>());
    }
    static void PopBubble() {
        kyv::EventDispatcher::RaiseEvent(
            nullptr, kyv::EventList::SpawnSpecialItem::CHECK_SHOW_IAP_ON_POPUP_BUBBLE);
    }
    // Finishes the board's next open theme, waits for its celebration to close, and claims
    // it as the sticker book's claim does, which opens the boxes waiting for a decorated
    // theme.
    void FinishTheme() {
        Level()->CheatCompleteThemeBox();
        Seconds(3.0f);
    }
    void ClaimFinishedThemes() {
        std::vector<kyv::IBoardThemeBox*> done;
        for (kyv::IBoardThemeBox* box : Level()->ThemeBoxes()) {
            if (box->CurrentBoxState() == kyv::BoxState::Done) {
                done.push_back(box);
            }
        }
        for (kyv::IBoardThemeBox* box : done) {
            Level()->OnCompleteThemeBox(*box);
        }
        Seconds(2.0f);  // the next themes spawn
    }
    // A row of the debug menu, as its page posts it back ("label?value" for an input row).
    static void Cheat(const std::string& message) {
        kyv::ModuleController::cheatCode->page().OnPageMessage(message);
    }
    // The in-game screen's home button; the new-themes popup the home screen may open is
    // closed.
    void GoHome() {
        auto* ingame = UI()->GetScreen<kyv::ScreenInGame>();
        ASSERT_NE(ingame, nullptr);
        ASSERT_NE(ingame->btnHome.Get(), nullptr);
        Tap(ingame->btnHome.Get()->transform());
        Seconds(1.5f);
        if (IsOpen<kyv::PopupNewContent>()) {
            Close<kyv::PopupNewContent>();
        }
    }
    eng::Transform* PartOfBar(const std::string& name) {
        eng::GameObject* bar = Object("GamePassHomeProgressBar");
        return bar != nullptr ? kyv::uiparts::FindByName(bar->transform(), name) : nullptr;
    }
    std::string BarProgress() {
        auto* bar = Object("GamePassHomeProgressBar");
        auto* view = bar != nullptr ? bar->GetComponent<kyv::GamePassHomeProgressBar>() : nullptr;
        kyv::SimpleProgressBar* progress = view != nullptr ? view->progressBar.Get() : nullptr;
        return progress != nullptr && progress->txtProgress.Get() != nullptr
                   ? progress->txtProgress.Get()->text()
                   : "";
    }
    // The pass's entry on the shop page.
    eng::GameObject* ShopEntry() {
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            if (object->GetComponent<kyv::GamePassShopItem>() != nullptr) {
                return object;
            }
        }
        return nullptr;
    }
    std::string BarTimer() {
        auto* bar = Object("GamePassHomeProgressBar");
        auto* view = bar != nullptr ? bar->GetComponent<kyv::GamePassHomeProgressBar>() : nullptr;
        return view != nullptr && view->txtTimer.Get() != nullptr ? view->txtTimer.Get()->text()
                                                                  : "";
    }
    eng::GameObject* Object(const std::string& name) {
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            if (object->name() == name) {
                return object;
            }
        }
        return nullptr;
    }
};

TEST_F(OffersScenarioTest, FinishedThemesAndPoppedBubblesBringTheOffersAndABuyStaysAfterARestart) {
    LaunchToBoard(36, 120);
    EXPECT_FALSE(IsOpen<kyv::PopupWelcomeOffer>()) << "a new player has energy and gems";
    ASSERT_NE(Object("IconSuperPack"), nullptr);
    EXPECT_FALSE(Object("IconSuperPack")->activeSelf());

    // The first theme of the catalogue is not counted; the second of the day is the first
    // counted, the third the second: that one starts the super pack, and its popup follows
    // the theme-complete celebration.
    FinishTheme();
    FinishTheme();
    EXPECT_FALSE(Shop()->IsProductOfferActive("super_pack"));
    EXPECT_FALSE(IsOpen<kyv::PopupSuperPack>());
    FinishTheme();
    ASSERT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->CountThemeCompleteToday(), 2);
    EXPECT_TRUE(Shop()->IsProductOfferActive("super_pack"));
    ASSERT_TRUE(IsOpen<kyv::PopupSuperPack>());
    Seconds(2.0f);
    const std::string countdown = CountdownOf<kyv::PopupSuperPack>();
    EXPECT_TRUE(countdown.rfind("00:59:5", 0) == 0) << countdown;
    EXPECT_TRUE(Picture("offers-super-pack.png"));
    Close<kyv::PopupSuperPack>();

    // Bubbles: the first pop of a run brings the lucky pack, then every second one.
    for (int pop = 1; pop <= 5; ++pop) {
        PopBubble();
        Seconds(0.6f);
        EXPECT_EQ(IsOpen<kyv::PopupLuckyPack>(), pop % 2 == 1) << "pop " << pop;
        if (pop == 1) {
            Seconds(1.0f);
            const std::string lucky = CountdownOf<kyv::PopupLuckyPack>();
            EXPECT_TRUE(lucky.rfind("00:29:5", 0) == 0) << lucky;
            EXPECT_TRUE(Picture("offers-lucky-pack.png"));
        }
        if (IsOpen<kyv::PopupLuckyPack>()) {
            Close<kyv::PopupLuckyPack>();
        }
    }

    // Bought from its popup: the popup closes, the pack pays into the wallet.
    PopBubble();  // the sixth pop: nothing
    PopBubble();  // the seventh
    Seconds(0.6f);
    ASSERT_TRUE(IsOpen<kyv::PopupLuckyPack>());
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    const int energy = Balance(kyv::CurrencyTypes::Energy);
    eng::Transform* card = PartOf<kyv::PopupLuckyPack>("Product_lucky_pack");
    ASSERT_NE(card, nullptr);
    eng::Transform* buy = kyv::uiparts::FindByName(*card, "BtnPurchase");
    ASSERT_NE(buy, nullptr);
    Tap(*buy, 1);
    Seconds(3.0f);
    EXPECT_TRUE(logs.Contains("[IAP] Grant lucky_pack"));
    EXPECT_FALSE(IsOpen<kyv::PopupLuckyPack>());
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 400);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Energy), energy + 60);
    EXPECT_TRUE(Shop()->HasBoughtToday("lucky_pack"));
    PopBubble();
    PopBubble();
    Seconds(0.6f);
    EXPECT_FALSE(IsOpen<kyv::PopupLuckyPack>()) << "bought: nothing more today";

    // The home row: the super pack's button with its countdown; the bought one is gone.
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_HOME);
    Seconds(1.5f);
    ASSERT_NE(Object("IconSuperPack"), nullptr);
    EXPECT_TRUE(Object("IconSuperPack")->activeInHierarchy());
    EXPECT_FALSE(Object("IconLuckyPack")->activeSelf());
    EXPECT_TRUE(Picture("offers-home-row.png"));

    Relaunch();
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 400);
    EXPECT_TRUE(Shop()->IsProductOfferActive("super_pack")) << "still running";
    EXPECT_TRUE(Object("IconSuperPack")->activeSelf()) << "found running at start-up";

    // More themes of the day (the board opens its waiting boxes once the finished ones are
    // claimed): the third counted brings nothing, the fourth the popup again.
    // The first theme's box, Done and not claimed, celebrates again at the launch, and the
    // super pack follows it while it runs.
    Seconds(3.0f);
    if (IsOpen<kyv::PopupSuperPack>()) {
        Close<kyv::PopupSuperPack>();
    }
    ClaimFinishedThemes();
    FinishTheme();
    ASSERT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->CountThemeCompleteToday(), 3);
    EXPECT_FALSE(IsOpen<kyv::PopupSuperPack>());
    FinishTheme();
    ASSERT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->CountThemeCompleteToday(), 4);
    EXPECT_TRUE(IsOpen<kyv::PopupSuperPack>());
}

TEST_F(OffersScenarioTest, ThePiggyBankAndTheChestsShowInTheHomeRowFillAndPayOut) {
    LaunchToBoard(36, 120);
    auto* piggy = kyv::ModuleProvider::Get<kyv::PiggyBankModule>();
    ASSERT_NE(piggy, nullptr) << "its flag is on when the loading popup closes";
    ASSERT_NE(kyv::ModuleProvider::Get<kyv::LevelChestModule>(), nullptr);
    ASSERT_NE(kyv::ModuleProvider::Get<kyv::StarChestModule>(), nullptr);
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LevelChestV2Module>(), nullptr) << "its flag is off";
    auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    // A player with eight decorated themes finishes and claims the ninth: the bank unlocks,
    // fills with the theme's coins and introduces itself.
    for (int i = 0; i < 8; ++i) {
        player->collectionStateDict["decorated_" + std::to_string(i)] =
            kyv::CollectionState::Decorated;
    }
    FinishTheme();
    ClaimFinishedThemes();
    EXPECT_EQ(piggy->saveData()->currentCoin, 200);
    ASSERT_TRUE(IsOpen<kyv::PopupPiggyBank>());
    EXPECT_TRUE(piggy->saveData()->hasShowedFirstTime);
    EXPECT_TRUE(PartOf<kyv::PopupPiggyBank>("BtnPlay")->gameObject().activeInHierarchy())
        << "below the first step the bank offers no product";
    Seconds(2.0f);
    EXPECT_TRUE(Picture("features-piggy-intro.png"));
    Tap(*PartOf<kyv::PopupPiggyBank>("BtnPlay"), 1);
    Seconds(0.6f);
    EXPECT_FALSE(IsOpen<kyv::PopupPiggyBank>());

    // Three level wins (the debug menu's row) open the level chest's first row at the next
    // home showing; its claim popup shows what was granted.
    for (int win = 0; win < 3; ++win) {
        kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::GamePlay::LEVEL_WIN);
    }
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    const int coins = Balance(kyv::CurrencyTypes::Coin);
    kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_HOME);
    Seconds(1.0f);
    EXPECT_TRUE(IsOpen<kyv::PopupClaimRewardLevelChest>());
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 20);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coins + 100);
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LevelChestModule>()->saveData().currentProgress, 0);
    Seconds(2.5f);
    EXPECT_TRUE(Picture("features-level-chest-claim.png"));
    eng::Transform* claim = PartOf<kyv::PopupClaimRewardLevelChest>("BtnTapToClaim");
    ASSERT_NE(claim, nullptr);
    Tap(*claim, 1);
    Seconds(1.0f);
    EXPECT_FALSE(IsOpen<kyv::PopupClaimRewardLevelChest>());
    // The home screen also tells of the new themes the finished one opened.
    if (IsOpen<kyv::PopupNewContent>()) {
        Close<kyv::PopupNewContent>();
    }
    ASSERT_NE(Object("PiggyBankHomeIcon"), nullptr);
    EXPECT_TRUE(Object("PiggyBankHomeIcon")->activeInHierarchy());
    EXPECT_TRUE(Object("LevelChestHomeIcon")->activeInHierarchy());
    EXPECT_TRUE(Object("StarChestHomeIcon")->activeInHierarchy());
    EXPECT_TRUE(Picture("features-home-row.png"));

    // From the first step the bank sells its tier: bought, it pays the coins out as gems
    // and the next tier starts empty.
    piggy->AddCoin(100);
    Tap(Object("PiggyBankHomeIcon")->transform(), 1);
    Seconds(1.5f);
    ASSERT_TRUE(IsOpen<kyv::PopupPiggyBank>());
    EXPECT_FALSE(PartOf<kyv::PopupPiggyBank>("BtnPlay")->gameObject().activeInHierarchy());
    eng::Transform* card = PartOf<kyv::PopupPiggyBank>("Product_piggy_bank");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->gameObject().activeInHierarchy());
    EXPECT_TRUE(Picture("features-piggy-step.png"));
    const int before = Balance(kyv::CurrencyTypes::Gem);
    Tap(*kyv::uiparts::FindByName(*card, "BtnPurchase"), 1);
    Seconds(3.0f);
    EXPECT_TRUE(logs.Contains("[IAP] Grant piggy_bank"));
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), before + 300);
    EXPECT_EQ(piggy->saveData()->currentTier, 2);
    EXPECT_EQ(piggy->saveData()->currentCoin, 0);
}

// The game with its content host, as scripts/play starts it: a player with decorated themes
// beyond the built-in set needs the remote theme list at every launch.
class GamePassScenarioTest : public OffersScenarioTest {
  protected:
    void SetUp() override {
        OffersScenarioTest::SetUp();
        // The start-up load waits for its themes however slow a loaded machine runs (the
        // test's own settings override, in its own configuration folder).
        const std::optional<std::filesystem::path> overrides = kyv::Settings::OverrideFile();
        ASSERT_TRUE(overrides);
        overrides_ = *overrides;
        std::filesystem::create_directories(overrides_.parent_path());
        std::ofstream(overrides_) << R"({"contentStartupDeadlineSeconds": 600})";
        ASSERT_TRUE(kyv::Settings::LoadDefault());
        host_ = std::make_unique<content_host::ContentHost>(content_host::ContentHostOptions{
            std::filesystem::absolute(kyv::AssetPaths::ContentDirectory()) / "remote",
            kyv::Settings::GetString("testBucketAccessToken"), 0});
        ASSERT_TRUE(host_->Start());
        setenv("MERGEJAR_CONTENT_ADDRESS", host_->Address().c_str(), 1);
    }
    void TearDown() override {
        OffersScenarioTest::TearDown();
        unsetenv("MERGEJAR_CONTENT_ADDRESS");
        host_.reset();
        std::error_code ignored;
        std::filesystem::remove(overrides_, ignored);
    }

    std::unique_ptr<content_host::ContentHost> host_;
    std::filesystem::path overrides_;
};

// The game pass as a player meets it: the home bar shows locked below the pass's level,
// unlocks at it (the tester's level row), starts its season on the home screen, opens the
// pass with its info popup the first time, pays a claim, sells Premium from its offer, and
// a restart keeps Premium, the claims and the once-only info popup.
TEST_F(GamePassScenarioTest,
       TheHomeBarOpensThePassWhichPaysItsLevelsSellsPremiumAndKeepsThemAfterARestart) {
    LaunchToBoard(36, 120);
    auto* pass = kyv::ModuleProvider::Get<kyv::GamePassModule>();
    ASSERT_NE(pass, nullptr) << "its flag is on when the loading popup closes";
    ASSERT_NE(Object("GamePassHomeProgressBar"), nullptr);
    EXPECT_FALSE(Object("GamePassHomeProgressBar")->activeSelf()) << "revealed from 10 themes";
    // A player with twelve decorated themes, one level below the pass's.
    auto player = kyv::Pool::Get<kyv::PlayerSecret>();
    for (int i = 0; i < 12; ++i) {
        player->collectionStateDict["decorated_" + std::to_string(i)] =
            kyv::CollectionState::Decorated;
    }
    Cheat("Set Level?39");
    Relaunch();
    ASSERT_TRUE(pass = kyv::ModuleProvider::Get<kyv::GamePassModule>());
    EXPECT_TRUE(Object("GamePassHomeProgressBar")->activeSelf())
        << "revealed before the home screen first shows";
    GoHome();
    ASSERT_TRUE(Object("GamePassHomeProgressBar")->activeInHierarchy());
    eng::Transform* unlock = PartOfBar("UnlockLevel");
    ASSERT_NE(unlock, nullptr);
    EXPECT_TRUE(unlock->gameObject().activeSelf());
    EXPECT_EQ(unlock->gameObject().GetComponent<eng::Text>()->text(), "Unlock at Lvl.40");
    EXPECT_TRUE(PartOfBar("Lock")->gameObject().activeSelf());
    EXPECT_FALSE(pass->saveData()->isSeasonStarted) << "locked below its level";
    EXPECT_TRUE(Picture("pass-home-locked.png"));
    Tap(Object("GamePassHomeProgressBar")->transform());
    Seconds(1.0f);
    EXPECT_FALSE(IsOpen<kyv::PopupGamePass>()) << "a locked bar does not open the pass";

    // At the pass's level the bar unlocks at its next start; the home screen starts the
    // season, whose level 0 costs nothing, so its free reward waits at once.
    Cheat("Set Level?40");
    Relaunch();
    GoHome();
    ASSERT_TRUE(pass = kyv::ModuleProvider::Get<kyv::GamePassModule>());
    ASSERT_TRUE(pass->saveData()->isSeasonStarted);
    EXPECT_FALSE(PartOfBar("UnlockLevel")->gameObject().activeSelf());
    EXPECT_FALSE(PartOfBar("Lock")->gameObject().activeSelf());
    EXPECT_TRUE(PartOfBar("Noti")->gameObject().activeSelf()) << "something to claim";
    Seconds(1.5f);  // a tick of the season's countdown
    EXPECT_EQ(BarTimer(), "30d 00h") << "the clock stands still at the season's start";
    EXPECT_TRUE(Picture("pass-home-unlocked.png"));

    // The first opening brings the info popup on top, once.
    Tap(Object("GamePassHomeProgressBar")->transform());
    Seconds(1.5f);
    ASSERT_TRUE(IsOpen<kyv::PopupGamePass>());
    EXPECT_TRUE(IsOpen<kyv::PopupGamePassInfo>());
    EXPECT_TRUE(pass->saveData()->hasShowedPopupFirstTime);
    Close<kyv::PopupGamePassInfo>();
    EXPECT_TRUE(IsOpen<kyv::PopupGamePass>());
    EXPECT_TRUE(Picture("pass-popup.png"));

    // Claiming from the row pays every claimable slot; the claim popup lists it.
    eng::Transform* row = PartOf<kyv::PopupGamePass>("Level_0");
    ASSERT_NE(row, nullptr);
    eng::Transform* claim = kyv::uiparts::FindByName(*row, "BtnClaim");
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->gameObject().activeInHierarchy());
    const int coins = Balance(kyv::CurrencyTypes::Coin);
    Tap(*claim);
    Seconds(1.0f);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coins + 50);
    ASSERT_TRUE(IsOpen<kyv::PopupClaimRewardGamePass>());
    Seconds(2.5f);
    Tap(*PartOf<kyv::PopupClaimRewardGamePass>("BtnTapToClaim"));
    Seconds(1.0f);
    EXPECT_FALSE(claim->gameObject().activeInHierarchy()) << "claimed";
    EXPECT_FALSE(PartOfBar("Noti")->gameObject().activeSelf());

    ASSERT_NE(ShopEntry(), nullptr);
    EXPECT_TRUE(ShopEntry()->activeSelf()) << "offered from the pass's level on";

    // Premium from its offer: bought, the offer leaves through the popup stack, the pass
    // resumes under it and the premium slot of the reached level waits to be claimed.
    Tap(*PartOf<kyv::PopupGamePass>("BtnPremium"));
    Seconds(1.0f);
    ASSERT_TRUE(IsOpen<kyv::PopupGamePassPromotion>());
    EXPECT_TRUE(Picture("pass-premium-offer.png"));
    eng::Transform* card = PartOf<kyv::PopupGamePassPromotion>("Product_game_pass_premium");
    ASSERT_NE(card, nullptr);
    Tap(*kyv::uiparts::FindByName(*card, "BtnPurchase"));
    Seconds(3.0f);
    EXPECT_TRUE(logs.Contains("[IAP] Grant game_pass_premium"));
    EXPECT_TRUE(pass->IsActivatePremium());
    EXPECT_FALSE(IsOpen<kyv::PopupGamePassPromotion>());
    EXPECT_TRUE(IsOpen<kyv::PopupGamePass>()) << "the pass resumes under it";
    eng::Transform* premium = kyv::uiparts::FindByName(*row, "Premium");
    ASSERT_NE(premium, nullptr);
    ASSERT_TRUE(kyv::uiparts::FindByName(*premium, "BtnClaim")->gameObject().activeInHierarchy());
    EXPECT_FALSE(PartOf<kyv::PopupGamePass>("BtnPremium")->gameObject().activeInHierarchy());
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LifeModule>()->GetMaxLife(), 8);
    EXPECT_FALSE(ShopEntry()->activeSelf()) << "Premium is active";
    EXPECT_TRUE(Picture("pass-premium.png"));
    const int gems = Balance(kyv::CurrencyTypes::Gem);
    Tap(*kyv::uiparts::FindByName(*premium, "BtnClaim"));
    Seconds(3.5f);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gems + 40);
    Tap(*PartOf<kyv::PopupClaimRewardGamePass>("BtnTapToClaim"));
    Seconds(1.0f);

    // Three level wins (the tester's row) reach level 1: both tracks wait there.
    for (int win = 0; win < 3; ++win) {
        Cheat("Set LEVEL_WIN");
    }
    EXPECT_EQ(pass->GetCurrentTargetLevel(), 2);
    EXPECT_TRUE(PartOfBar("Noti")->gameObject().activeSelf());

    // A restart keeps Premium, the claims, the wallet and the info popup's once.
    const int coinsBefore = Balance(kyv::CurrencyTypes::Coin);
    const int gemsBefore = Balance(kyv::CurrencyTypes::Gem);
    Relaunch();
    pass = kyv::ModuleProvider::Get<kyv::GamePassModule>();
    ASSERT_NE(pass, nullptr);
    EXPECT_TRUE(pass->IsActivatePremium());
    EXPECT_EQ(pass->GetCurrentTargetLevel(), 2);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Coin), coinsBefore);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gemsBefore);
    EXPECT_EQ(kyv::ModuleProvider::Get<kyv::LifeModule>()->GetMaxLife(), 8);
    GoHome();
    // The three wins also filled the level chest's first row, which the home screen pays.
    if (IsOpen<kyv::PopupClaimRewardLevelChest>()) {
        Seconds(2.5f);
        Tap(*PartOf<kyv::PopupClaimRewardLevelChest>("BtnTapToClaim"));
        Seconds(1.0f);
    }
    Tap(Object("GamePassHomeProgressBar")->transform());
    Seconds(1.5f);
    ASSERT_TRUE(IsOpen<kyv::PopupGamePass>());
    EXPECT_FALSE(IsOpen<kyv::PopupGamePassInfo>()) << "shown once, for good";
    row = PartOf<kyv::PopupGamePass>("Level_0");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(kyv::uiparts::FindByName(*row, "Claimed")->gameObject().activeInHierarchy());
    eng::Transform* next = PartOf<kyv::PopupGamePass>("Level_1");
    ASSERT_NE(next, nullptr);
    const int gemsAtHome = Balance(kyv::CurrencyTypes::Gem);
    Tap(*kyv::uiparts::FindByName(*next, "BtnClaim"));
    Seconds(1.0f);
    EXPECT_EQ(Balance(kyv::CurrencyTypes::Gem), gemsAtHome + 15 + 40) << "both tracks, merged";
    EXPECT_TRUE(Picture("pass-after-restart.png"));
    Tap(*PartOf<kyv::PopupClaimRewardGamePass>("BtnTapToClaim"));
    Seconds(1.0f);
    Close<kyv::PopupGamePass>();

    // Past the last level the bar shows the last level's cost out of itself, however much
    // experience piles up.
    Cheat("Add Game Pass Exp?1000");
    const kyv::GamePassModuleConfig& config = pass->ThisConfig();
    EXPECT_EQ(pass->GetCurrentTargetLevel(), config.GetMaxLevel() + 1);
    Cheat("Add Game Pass Exp?50");
    Seconds(1.5f);
    const int last = config.GetRewardExp(config.GetMaxLevel());
    EXPECT_EQ(BarProgress(), std::to_string(last) + "/" + std::to_string(last));
    EXPECT_TRUE(Picture("pass-home-last-level.png"));
}

}  // namespace
}  // namespace app
