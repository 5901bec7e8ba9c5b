#pragma once

#include "engine/scene/Object.h"
#include "game/core/events/list/UIEvents.h"
#include "game/ui/screens/BaseScreenUI.h"
#include "game/ui/tabs/BaseTabController.h"

namespace kyv {

// The home group's main screen: hosts the home tab bar (Home, StickerPreview, IAPShop),
// switches tabs on "UI.SHOW_SCREEN_HOME_TAB" and tells the game one frame after every show
// that the home screen is up ("UI.ON_SCREEN_HOME_SHOW").
class ScreenHome : public BaseScreenUI {
  public:
    static constexpr const char* kTypeName = "_KYV.ScreenHome";

    eng::WeakRef<HomeTabController> homeTabController;

    BaseTabController* TabController() const override { return homeTabController.Get(); }
    void ShowTab(const EventList::UI::ShowScreenTabData& data);

  protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void BeforeShow(const std::any& data) override;
    void AfterShow() override;
    void AfterShowOneFrame() override;
};

}  // namespace kyv
