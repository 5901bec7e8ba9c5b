/*
 * Runs the in-game screen: wires its buttons, passes show steps and tab requests to the tab
 * controller, and resets the board's overlays before each show. Board, economy and tutorial parts
 * are reached through role interfaces, and popups by name, so a part that isn't there is skipped.
 * Buttons mostly raise events or ask the UI module for a popup; a shop request comes back as an
 * event to ShowTab. BeforeShow, AfterShow and AfterShowOneFrame carry the order of a show, ending
 * with the event that announces it.
 */
#include "game/ui/ingame/ScreenInGame.h"

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/transform/TransformUtils.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/ingame/TabGameplay.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/screens/ScreenType.h"

namespace kyv {
namespace {

using TabData = EventList::UI::ShowScreenTabData;

// The popups the buttons open are built above the UI framework: addressed by name and
// resolved to the class a layer holds under that name.
struct PopupSettingsIngameClass {};
// These empty types are never instantiated; each just gives its popup a distinct typeid to stand
// under until the name is resolved.
struct PopupRetryClass {};
struct PopupWelcomeOfferClass {};
struct PopupUltimateBundleClass {};
struct PopupLevelDifficultyClass {};

const ScreenType kPopupSettingsIngame{typeid(PopupSettingsIngameClass), "_KYV.PopupSettingsIngame"};
const ScreenType kPopupRetry{typeid(PopupRetryClass), "_KYV.PopupRetry"};
const ScreenType kPopupWelcomeOffer{typeid(PopupWelcomeOfferClass), "_KYV.PopupWelcomeOffer"};
const ScreenType kPopupUltimateBundle{typeid(PopupUltimateBundleClass), "_KYV.PopupUltimateBundle"};
const ScreenType kPopupLevelDifficulty{typeid(PopupLevelDifficultyClass),
                                       "_KYV.PopupLevelDifficulty"};

// Resolves the name at the moment of the call, so a class registered later is still found. Without
// a UI module the request is dropped.
void ShowPopup(const ScreenType& byName, ShowActions action, const std::any& data = {}) {
    if (auto* ui = ModuleProvider::Get<UIModule>()) {
        ui->ShowPopup(ui->ResolvePopupType(byName), true, action, data, ScreenGroupTypes::Base);
    }
}

// The offer popup when a layer holds it; until the offers are in the tree, the shop page,
// which sells the same packs.
void ShowOfferOrShop(const ScreenType& byName) {
    auto* ui = ModuleProvider::Get<UIModule>();
    if (ui == nullptr) {
        return;
    }
    const ScreenType resolved = ui->ResolvePopupType(byName);
    // A different index means the name resolved to a real popup class. The same index means the
    // placeholder came back unchanged, so the shop tab is requested instead.
    if (resolved.index != byName.index) {
        ui->ShowPopup(resolved, true, ShowActions::None, {}, ScreenGroupTypes::Base);
        return;
    }
    EventDispatcher::RaiseEvent(nullptr, EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                TabData(static_cast<int>(IngameTabs::IAPShop)));
}

}  // namespace

// The level controller, whichever registry holds it.
IIngameLevel* FindIngameLevel() {
    // Controllers are asked first, so a controller in this role wins over a shared object. The
    // result can be nullptr, and callers here check for it.
    if (auto* level = KYV::Controllers::FindByRole<IIngameLevel>()) {
        return level;
    }
    return Pool::FindByRole<IIngameLevel>();
}

std::string ScreenInGame::LevelText(int level) {
    return fmt::format("LEVEL {}", level);
}

void ScreenInGame::InitAwake() {
    // The base wakes first, then the buttons are wired and the panels set up. The cheat button
    // starts hidden until ToggleBtnCheat shows it.
    BaseScreenUI::InitAwake();
    WireButtons();
    if (eng::Button* cheat = btnCheatMerge.Get()) {
        cheat->gameObject().SetActive(false);
    }
    for (const auto& panel : panels) {
        // An empty reference or a component without the panel role casts to nullptr and is passed
        // over, so the list may hold gaps.
        if (auto* part = PartAs<IIngamePanel>(panel)) {
            part->Init();
        }
    }
}

// The handlers capture nothing and work through events, the module provider or the level lookup,
// so they don't depend on this screen object staying alive.
void ScreenInGame::WireButtons() {
    SetBtnListener(btnHome.Get(),
                   [] { EventDispatcher::RaiseEvent(nullptr, EventList::UI::SHOW_SCREEN_HOME); });
    SetBtnListener(btnSettings.Get(), [] { ShowPopup(kPopupSettingsIngame, ShowActions::None); });
    SetBtnListener(btnRestart.Get(), [] {
        ShowPopup(kPopupRetry, ShowActions::None);
        KYV::PushAnalyticEvent(kyv::ClickButton("back_ingame"));
    });
    SetBtnListener(btnStartPack.Get(), [] { ShowOfferOrShop(kPopupWelcomeOffer); });
    SetBtnListener(btnUltimatePack.Get(), [] { ShowOfferOrShop(kPopupUltimateBundle); });
    SetBtnListener(btnShop.Get(), [] {
        // Goes through the event instead of calling the controller, so this button and the offer
        // fallback share the path through ShowTab.
        EventDispatcher::RaiseEvent(nullptr, EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                    TabData(static_cast<int>(IngameTabs::IAPShop)));
    });
    SetBtnListener(btnCheatMerge.Get(), [] {
        // Looked up on each click, so the cheat acts on the level being played now and does
        // nothing when there is none.
        if (IIngameLevel* level = FindIngameLevel()) {
            level->MergeAllPossible(true);
        }
    });
}

void ScreenInGame::AddListeners() {
    BaseScreenUI::AddListeners();
    EventDispatcher::RegisterListener<TabData>(this, EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                               {this, &ScreenInGame::ShowTab});
}

// Undoes AddListeners in reverse: own listener first, base last. Event and handler must match the
// registration for the listener to be found.
void ScreenInGame::RemoveListeners() {
    EventDispatcher::UnregisterListener<TabData>(this, EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                                 {this, &ScreenInGame::ShowTab});
    BaseScreenUI::RemoveListeners();
}

void ScreenInGame::ShowTab(const TabData& data) {
    if (IngameTabController* tabs = ingameTabController.Get()) {
        tabs->OnRequestTab(data.tabIndex);
    }
}

// Animated, for changes during play; BeforeShow resets the same field without animation.
void ScreenInGame::ToggleTrashField(bool isActive) {
    if (auto* field = PartAs<IIngameTrashField>(trashField)) {
        field->Toggle(isActive, true);
    }
}

// Only switches the ice on. It is switched off again in BeforeShow here and in
// TabGameplay::BeforeShow.
void ScreenInGame::ToggleFreezeUI() {
    if (auto* ice = PartAs<IIngameIceGroup>(iceGroup)) {
        ice->Toggle(true, true, false);
    }
}

eng::Vec2 ScreenInGame::GetLocalAnchorPos(eng::Vec3 position, const eng::Camera& mainCamera,
                                          const eng::Camera* uiCamera) const {
    // The conversion needs a rectangle to measure in; if the screen's transform isn't one, a
    // default Vec2 is returned.
    const auto* rect = dynamic_cast<const eng::RectTransform*>(&transform());
    if (rect == nullptr) {
        return {};
    }
    return TransformUtils::GetLocalAnchorPos(position, *rect, mainCamera, uiCamera);
}

BaseTabUI* ScreenInGame::GetStickerTab() const {
    IngameTabController* tabs = ingameTabController.Get();
    return tabs != nullptr ? tabs->GetTab(IngameTabs::Sticker) : nullptr;
}

// Gives nullptr when the controller is gone, the tab isn't there or the page is of another class,
// so callers must check.
TabGameplay* ScreenInGame::GetGameplayTab() const {
    IngameTabController* tabs = ingameTabController.Get();
    return tabs != nullptr ? dynamic_cast<TabGameplay*>(tabs->GetTab(IngameTabs::Gameplay))
                           : nullptr;
}

void ScreenInGame::SetLevel(int level) {
    if (eng::Text* text = txtLevel.Get()) {
        text->SetText(LevelText(level));
    }
}

void ScreenInGame::OnNewLevel() {
    // The helper buttons come with the helpers' own screen parts; none is placed yet.
}

void ScreenInGame::ToggleBtnCheat() {
    if (eng::Button* cheat = btnCheatMerge.Get()) {
        // Flips the button's own active flag: after InitAwake has hidden it, the first call shows
        // it and the second hides it.
        cheat->gameObject().SetActive(!cheat->gameObject().activeSelf());
    }
}

void ScreenInGame::BeforeShow(const std::any& data) {
    // The tutorial's check comes first, ahead of the resets and of the tabs getting the show data.
    if (auto* tutorial = ModuleProvider::GetByRole<IIngameTutorial>()) {
        tutorial->CheckAddInitialData();
    }
    OnNewLevel();
    if (auto* field = PartAs<IIngameTrashField>(trashField)) {
        // Trash field and ice are switched off without animation, so nothing left from the
        // previous level is seen fading out as the screen appears.
        field->Toggle(false, false);
    }
    if (auto* ice = PartAs<IIngameIceGroup>(iceGroup)) {
        ice->Toggle(false, false, true);
    }
    if (IngameTabController* tabs = ingameTabController.Get()) {
        tabs->BeforeParentShow(data);
    }
}

// The currency bar is set up on every show, not once at wake, after the tabs have had their own
// step.
void ScreenInGame::AfterShow() {
    if (IngameTabController* tabs = ingameTabController.Get()) {
        tabs->AfterParentShow();
    }
    SetLevel(Pool::Get<PlayerSecret>()->level);
    if (auto* bar = PartAs<IIngameCurrencyBar>(currencyContainer)) {
        bar->Setup();
    }
}

void ScreenInGame::AfterShowOneFrame() {
    if (IngameTabController* tabs = ingameTabController.Get()) {
        tabs->AfterParentShowOneFrame();
    }
    if (auto* tutorial = ModuleProvider::GetByRole<IIngameTutorial>()) {
        tutorial->CheckShowTutHelperAndFeature();
    }
    if (IIngameLevel* level = FindIngameLevel()) {
        const LevelDifficulties difficulty = level->IngameLevelDifficulty();
        // A Normal level gets no banner. For other difficulties the value travels in the std::any,
        // so the popup must read it back as LevelDifficulties.
        if (difficulty != LevelDifficulties::Normal) {
            ShowPopup(kPopupLevelDifficulty, ShowActions::PauseCurrent, difficulty);
        }
    }
    // Raised last, so by the time listeners run, the tabs and tutorial have had their step and a
    // difficulty popup has already been requested.
    EventDispatcher::RaiseEvent(this, EventList::UI::ON_SCREEN_INGAME_SHOW);
}

}  // namespace kyv
