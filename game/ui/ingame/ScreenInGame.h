#pragma once

#include "game/core/events/list/UIEvents.h"

#include "engine/scene/Object.h"
#include "game/ui/screens/BaseScreenUI.h"
#include "game/ui/tabs/BaseTabController.h"

namespace eng {
class Button;
}  // namespace eng

namespace kyv {

// The in-game group's main screen: the tab bar (gameplay, sticker, shop) and the home
// button. Its show hooks reach the current tab.
class ScreenInGame : public BaseScreenUI {
  public:
    static constexpr const char* kTypeName = "_KYV.ScreenInGame";

    eng::WeakRef<IngameTabController> ingameTabController;
    eng::WeakRef<eng::Button> btnHome;

    BaseTabController* TabController() const override { return ingameTabController.Get(); }
    // "UI.SHOW_SCREEN_INGAME_TAB": shows that tab.
    void ShowTab(const EventList::UI::ShowScreenTabData& data);

  protected:
    void AddListeners() override;
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void AfterShowOneFrame() override;
};

}  // namespace kyv
