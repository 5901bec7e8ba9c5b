/*
 * Translates events from the bus into calls on the UI module. AddListeners registers the handlers
 * and RemoveListeners withdraws the same set, with one flag keeping the two paired so that either
 * can be called repeatedly. The handlers keep no state of their own: each passes its event on as a
 * single module call that shows a main screen or popup, dismisses screen groups or hands over the
 * banner state. They use the module pointer directly, so it has to be valid for as long as events
 * can arrive.
 */
#include "game/ui/navigation/UIModuleListener.h"

#include <typeindex>

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AdsEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/ui/home/ScreenHome.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

// The level and shop popups come with their own subsystems; until then they are addressed
// by name only, and no layer holds them.
struct PopupLevelWinClass {};
struct PopupLevelLoseClass {};
struct PopupShopIAPIngameClass {};

// The empty structs exist only for their typeid, which gives each popup a distinct type index.
// BasePopupController looks popups up by that index; the string serves as the name in its log
// messages.
const ScreenType kPopupLevelWin{typeid(PopupLevelWinClass), "_KYV.PopupLevelWin"};
const ScreenType kPopupLevelLose{typeid(PopupLevelLoseClass), "_KYV.PopupLevelLose"};
const ScreenType kPopupShopIAPIngame{typeid(PopupShopIAPIngameClass), "_KYV.PopupShopIAPIngame"};

using Hide = EventList::UI::HideMainScreenExceptData;

}  // namespace

// The registered handlers are bound to this object, so none may stay on the bus after it is
// destroyed. If RemoveListeners or Dispose has already run, the flag turns this into a no-op.
UIModuleListener::~UIModuleListener() {
    RemoveListeners();
}

void UIModuleListener::AddListeners() {
    // Without this check a second call would register every handler again.
    if (subscribed_) {
        return;
    }
    subscribed_ = true;
    // The UI module is passed as the first argument while the callback is bound to this object.
    // RemoveListeners repeats the same module, event and method, so a change to one of them has to
    // be made in both places.
    EventDispatcher::RegisterListener(uiModule_, EventList::GamePlay::NEW_GAME,
                                      {this, &UIModuleListener::OnNewGame});
    EventDispatcher::RegisterListener(uiModule_, EventList::GamePlay::LEVEL_WIN,
                                      {this, &UIModuleListener::OnLevelWin});
    // The template argument is the payload type. It has to agree with the handler's parameter and
    // with the matching UnregisterListener call.
    EventDispatcher::RegisterListener<bool>(uiModule_, EventList::Ads::ON_BANNER_STATE_CHANGED,
                                            {this, &UIModuleListener::OnBannerStateChanged});
    EventDispatcher::RegisterListener(uiModule_, EventList::UI::SHOW_SCREEN_HOME,
                                      {this, &UIModuleListener::OnShowScreenHome});
    EventDispatcher::RegisterListener<Hide>(uiModule_, EventList::UI::HIDE_MAIN_SCREEN_EXCEPT,
                                            {this, &UIModuleListener::OnHideMainScreenExcept});
    EventDispatcher::RegisterListener(uiModule_, EventList::UI::SHOW_SCREEN_INGAME,
                                      {this, &UIModuleListener::OnShowScreenIngame});
    EventDispatcher::RegisterListener(uiModule_, EventList::UI::SHOW_SHOP_IAP_INGAME,
                                      {this, &UIModuleListener::OnShowShopIapIngame});
}

// Mirrors AddListeners entry by entry. An event added there needs its counterpart here, or its
// handler stays registered past the life of this object.
void UIModuleListener::RemoveListeners() {
    if (!subscribed_) {
        return;
    }
    subscribed_ = false;
    EventDispatcher::UnregisterListener(uiModule_, EventList::GamePlay::NEW_GAME,
                                        {this, &UIModuleListener::OnNewGame});
    EventDispatcher::UnregisterListener(uiModule_, EventList::GamePlay::LEVEL_WIN,
                                        {this, &UIModuleListener::OnLevelWin});
    EventDispatcher::UnregisterListener<bool>(uiModule_, EventList::Ads::ON_BANNER_STATE_CHANGED,
                                              {this, &UIModuleListener::OnBannerStateChanged});
    EventDispatcher::UnregisterListener(uiModule_, EventList::UI::SHOW_SCREEN_HOME,
                                        {this, &UIModuleListener::OnShowScreenHome});
    EventDispatcher::UnregisterListener<Hide>(uiModule_, EventList::UI::HIDE_MAIN_SCREEN_EXCEPT,
                                              {this, &UIModuleListener::OnHideMainScreenExcept});
    EventDispatcher::UnregisterListener(uiModule_, EventList::UI::SHOW_SCREEN_INGAME,
                                        {this, &UIModuleListener::OnShowScreenIngame});
    EventDispatcher::UnregisterListener(uiModule_, EventList::UI::SHOW_SHOP_IAP_INGAME,
                                        {this, &UIModuleListener::OnShowShopIapIngame});
}

// Makes the same call as OnShowScreenIngame, so both events lead to the in-game screen with
// identical arguments.
void UIModuleListener::OnNewGame() {
    uiModule_->ShowMainScreen<ScreenInGame>(false, {});
}

// DismissCurrent closes the popup that is on top of the in-game stack, so it does not come back
// when the win popup closes.
void UIModuleListener::OnLevelWin() {
    uiModule_->ShowPopup(kPopupLevelWin, true, ShowActions::DismissCurrent, {},
                         ScreenGroupTypes::Ingame, true);
}

void UIModuleListener::OnLevelLose() {
    uiModule_->ShowPopup(kPopupLevelLose, true, ShowActions::DismissCurrent, {},
                         ScreenGroupTypes::Ingame, true);
}

void UIModuleListener::OnBannerStateChanged(const bool& isActive) {
    uiModule_->OnBannerStateChanged(isActive);
}

void UIModuleListener::OnShowScreenHome() {
    uiModule_->ShowMainScreen<ScreenHome>(true, {});
}

// Both payload fields go through unchanged; choosing which groups to dismiss is left to the UI
// module.
void UIModuleListener::OnHideMainScreenExcept(const Hide& data) {
    uiModule_->DismissAllScreenGroups(data.isAnimate, data.screenGroupType);
}

void UIModuleListener::OnShowScreenIngame() {
    uiModule_->ShowMainScreen<ScreenInGame>(false, {});
}

// Uses PauseCurrent, unlike the win popup: the popup underneath stays in the stack and resumes
// once the shop is closed.
void UIModuleListener::OnShowShopIapIngame() {
    uiModule_->ShowPopup(kPopupShopIAPIngame, true, ShowActions::PauseCurrent, {},
                         ScreenGroupTypes::Ingame, true);
}

}  // namespace kyv
