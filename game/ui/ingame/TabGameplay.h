#pragma once

#include <any>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/tabs/BaseTabUI.h"

namespace kyv {

// The in-game screen's gameplay page, where the board shows through. The board camera
// slides with the page: in from one view width aside to x = 0 when the page shows, out from
// 0 when it goes.
class TabGameplay : public SlideTabUI {
  public:
    eng::WeakRef<eng::Component> iceGroup;     // IIngameIceGroup
    eng::WeakRef<eng::Component> cameraSlide;  // IBoardCameraSlide

    TabGameplay();

    void BeforeParentShow(const std::any& data) override;

  protected:
    void BeforeShow(const std::any& data) override;
    void ShowAnim(std::function<void()> onComplete) override;
    void DismissAnim(std::function<void()> onComplete) override;

  private:
    void MoveCamera(bool moveToCenter);
};

}  // namespace kyv
