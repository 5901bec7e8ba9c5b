/*
 * Opens the in-game shop popup in stages. Show activates it fully transparent, Update waits out a
 * frame, sets up the row intro and starts the show animation, and AfterShow plays the intro and
 * begins to watch for scrolling. BeforeDismiss undoes whichever stages were reached.
 */
#include "game/shop/views/ShopScreens.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/grid/GridIntros.h"

namespace kyv {

void PopupShopIAPIngame::Show(bool isAnimate, const std::any& data) {
    BeforeShow(data);
    if (eng::CanvasGroup* group = canvasGroup()) {
        group->SetAlpha(0.0f);
    }
    gameObject().SetActive(true);
    // The rows are laid out once the popup has been on screen for a frame.
    isAnimate_ = isAnimate;
    framesBeforeSetup_ = 1;
}

void PopupShopIAPIngame::Update() {
    BasePopupUI::Update();
    // Show sets 1: the first Update lowers it to 0 and returns, the second lowers it to -1 and
    // goes on. After that the first test returns without counting further down.
    if (framesBeforeSetup_ < 0 || framesBeforeSetup_-- > 0) {
        return;
    }
    framesBeforeSetup_ = -1;
    if (VerticalMoveUpAnimUI* intro = groupProductUIs.Get()) {
        intro->SetupAnim({});
    }
    ShowAnim(isAnimate_, [this] { OnShowCompleted(); });
}

void PopupShopIAPIngame::AfterShow() {
    BasePopupUI::AfterShow();
    if (eng::ScrollRect* scroll = scrollItems.Get()) {
        // The list scrolls when its content moves; a change of its bounds alone (the popup
        // growing in) is no scroll.
        eng::RectTransform* content = scroll->content();
        scrollStart_ = content != nullptr ? content->anchoredPosition() : eng::Vec2{};
        scrollListener_ = scroll->onValueChanged().AddListener([this](eng::Vec2) {
            eng::ScrollRect* list = scrollItems.Get();
            eng::RectTransform* moved = list != nullptr ? list->content() : nullptr;
            if (moved != nullptr && !(moved->anchoredPosition() == scrollStart_)) {
                StopIntro();
            }
        });
    }
    if (VerticalMoveUpAnimUI* intro = groupProductUIs.Get()) {
        intro->PlayAnim({});
    }
}

void PopupShopIAPIngame::BeforeDismiss(const std::any& data) {
    BasePopupUI::BeforeDismiss(data);
    // Cancels a setup still waiting, which would otherwise start the show animation on a popup
    // being closed.
    framesBeforeSetup_ = -1;
    // Zero means that no listener was added, as when the popup closes before AfterShow.
    if (eng::ScrollRect* scroll = scrollItems.Get(); scroll != nullptr && scrollListener_ != 0) {
        scroll->onValueChanged().RemoveListener(scrollListener_);
    }
    scrollListener_ = 0;
    StopIntro();
}

void PopupShopIAPIngame::StopIntro() {
    if (VerticalMoveUpAnimUI* intro = groupProductUIs.Get()) {
        intro->StopAnim();
    }
}

}  // namespace kyv
