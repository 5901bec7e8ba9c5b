#pragma once

#include <cstdint>
#include "engine/scene/Object.h"

#include "engine/math/Vector.h"
#include "engine/ui/UIEvent.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ScreenType.h"
#include "game/ui/tabs/BaseTabUI.h"

namespace eng {
class ScrollRect;
}  // namespace eng

namespace kyv {

class VerticalMoveUpAnimUI;

// The shop page of the home and in-game screens (tab 2): a scrolling list of product rows.
class TabShop : public SlideTabUI {
  public:
    eng::WeakRef<eng::ScrollRect> scrollItems;
    eng::WeakRef<VerticalMoveUpAnimUI> groupProductUIs;
};

// The in-game shop popup: its rows slide into place once it shows; scrolling the list stops
// the slide.
class PopupShopIAPIngame : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupShopIAPIngame";

    eng::WeakRef<eng::ScrollRect> scrollItems;
    eng::WeakRef<VerticalMoveUpAnimUI> groupProductUIs;

    ScreenType Type() const override { return ScreenType::Of<PopupShopIAPIngame>(); }
    void Show(bool isAnimate, const std::any& data) override;

  protected:
    void AfterShow() override;
    void BeforeDismiss(const std::any& data) override;
    void Update() override;

  private:
    void StopIntro();

    // Frames to wait before the intro is laid out (-1: none pending).
    int framesBeforeSetup_ = -1;
    bool isAnimate_ = false;
    std::uint64_t scrollListener_ = 0;
    eng::Vec2 scrollStart_{};
};

}  // namespace kyv
