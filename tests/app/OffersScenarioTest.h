#pragma once

#include <cstdlib>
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
    std::string BarRewardText() {
        eng::Transform* reward = PartOfBar("Reward");
        eng::Transform* amount =
            reward != nullptr ? kyv::uiparts::FindByName(*reward, "Amount") : nullptr;
        return amount != nullptr ? amount->gameObject().GetComponent<eng::Text>()->text() : "";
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

}  // namespace app
