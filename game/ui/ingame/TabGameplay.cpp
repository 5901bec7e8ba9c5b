/*
 * Slides the gameplay page and moves the board camera along with it. Showing and dismissing both
 * start the base slide and then call MoveCamera, which does nothing when no camera part is set.
 */
#include "game/ui/ingame/TabGameplay.h"

#include "game/ui/ingame/IngameScreenParts.h"

namespace kyv {

TabGameplay::TabGameplay() {
    slideDuration = 0.25f;
    slideEase = eng::Ease::OutQuad;
}

void TabGameplay::BeforeParentShow(const std::any& /*data*/) {}

void TabGameplay::BeforeShow(const std::any& data) {
    SlideTabUI::BeforeShow(data);
    if (auto* ice = PartAs<IIngameIceGroup>(iceGroup)) {
        ice->Toggle(false, false, true);
    }
}

void TabGameplay::ShowAnim(std::function<void()> onComplete) {
    // onComplete goes to the page slide alone; the camera move doesn't report its end.
    SlideTabUI::ShowAnim(std::move(onComplete));
    MoveCamera(true);
}

void TabGameplay::DismissAnim(std::function<void()> onComplete) {
    SlideTabUI::DismissAnim(std::move(onComplete));
    MoveCamera(false);
}

void TabGameplay::MoveCamera(bool moveToCenter) {
    if (auto* slide = PartAs<IBoardCameraSlide>(cameraSlide)) {
        // Uses the page's own direction, ease and duration so the board keeps step with it;
        // separate values would let the two drift apart.
        slide->MoveBoardCamera(slideDirection(), moveToCenter, slideEase, slideDuration);
    }
}

}  // namespace kyv
