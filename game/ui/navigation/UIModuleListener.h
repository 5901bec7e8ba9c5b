#pragma once

#include "game/core/events/list/UIEvents.h"

namespace kyv {

class UIModule;

// Turns game events into navigation: a new game shows the in-game screen,
// "UI.SHOW_SCREEN_HOME" the home screen, a level win the win popup, and so on. Owned by the
// UI module, which holds its bus subscriptions through it.
class UIModuleListener {
  public:
    explicit UIModuleListener(UIModule* uiModule) : uiModule_(uiModule) {}
    ~UIModuleListener();
    UIModuleListener(const UIModuleListener&) = delete;
    UIModuleListener& operator=(const UIModuleListener&) = delete;

    void AddListeners();
    void RemoveListeners();
    void Dispose() { RemoveListeners(); }

    void OnNewGame();
    void OnLevelWin();
    // Subscribed to no event.
    void OnLevelLose();
    void OnBannerStateChanged(const bool& isActive);
    void OnShowScreenHome();
    void OnHideMainScreenExcept(const EventList::UI::HideMainScreenExceptData& data);
    void OnShowScreenIngame();
    void OnShowShopIapIngame();

  private:
    UIModule* uiModule_;
    bool subscribed_ = false;
};

}  // namespace kyv
