/*
 * Splits each showing into two halves. BeforeShow hides both buttons and starts the intro;
 * FinishIntro starts the loop and brings the buttons back. The second half runs from the intro's
 * callback, or at once when there is no skeleton to play.
 */
#include "game/content/popups/PopupNewContent.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "game/ui/anim/SkeletalWrapper.h"

namespace kyv {

void PopupNewContent::AddListeners() {
    BasePopupUI::AddListeners();
    SetBtnListener(playNowBtn.Get(), [this] { Close(); });
}

void PopupNewContent::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    if (eng::Button* close = btnClose.Get()) {
        close->gameObject().SetActive(false);
    }
    if (eng::Button* play = playNowBtn.Get()) {
        // Zero in x and y hides the button and also undoes the full size that an earlier showing
        // left, so FinishIntro can grow it again.
        play->transform().SetLocalScale({0, 0, 1});
    }
    SkeletalGraphicWrapper* intro = newContentSkeleton.Get();
    if (intro == nullptr || intro->ThisSkeleton() == nullptr) {
        // Without an animation to wait for, the popup must still become closable.
        FinishIntro();
        return;
    }
    intro->ClearAnimation();
    // The callback holds a weak reference, so it does nothing if the popup is destroyed while the
    // intro still plays.
    const eng::WeakRef<PopupNewContent> self(this);
    intro->SetAnimation("start", false, {}, [self] {
        if (PopupNewContent* popup = self.Get()) {
            popup->FinishIntro();
        }
    });
}

void PopupNewContent::FinishIntro() {
    if (SkeletalGraphicWrapper* intro = newContentSkeleton.Get();
        intro != nullptr && intro->ThisSkeleton() != nullptr) {
        intro->SetAnimation("loop", true);
    }
    if (eng::Button* play = playNowBtn.Get()) {
        // On unscaled time, like the popup's own animation, so it grows while the game waits.
        eng::ScaleTo(play->transform(), {1, 1, 1}, kPlayNowGrowSeconds).SetUpdate(true);
    }
    if (eng::Button* close = btnClose.Get()) {
        close->gameObject().SetActive(true);
    }
}

}  // namespace kyv
