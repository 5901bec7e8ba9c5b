/*
 * Opens and closes a reward bubble using a grow tween, a delayed call and a shrink tween. The
 * button picks the direction from isShowing_, which is set when growth completes and cleared when
 * shrinking completes. A tap during growth therefore goes to ShowInfo again and restarts the
 * bubble from scale 0.
 */
#include "game/economy/views/RewardChestUI.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"

namespace kyv {

void RewardChestUI::InitAwake() {
    SetBtnListener(btnInfo.Get(), [this] { OnBtnInfoClick(); });
    if (eng::GameObject* bubble = groupInfo.Get()) {
        bubble->SetActive(false);
    }
}

void RewardChestUI::SetData(const RewardList& rewards) {
    if (RewardGroupUI* group = rewardGroupUI.Get()) {
        group->SetData(rewards);
    }
}

void RewardChestUI::OnBtnInfoClick() {
    if (isShowing_) {
        HideInfo();
    } else {
        ShowInfo();
    }
}

void RewardChestUI::ShowInfo() {
    if (isShowing_) {
        return;
    }
    // The hide tween is settled before the bubble is reactivated, because its completion callback
    // clears isShowing_ and deactivates the same bubble.
    hideTween_.Complete();
    delayedHide_.Kill();
    showTween_.Kill();
    eng::GameObject* bubble = groupInfo.Get();
    if (bubble == nullptr) {
        return;
    }
    bubble->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    bubble->SetActive(true);
    showTween_ = eng::ScaleTo(bubble->transform(), 1.0f, kTweenDuration)
                     .SetEase(eng::Ease::OutQuad)
                     .OnComplete([this] {
                         isShowing_ = true;
                         delayedHide_ = eng::TweenManager::Of(scene())
                                            .DelayedCall(hideDelay, [this] { HideInfo(); })
                                            .SetTarget(this);
                     });
}

void RewardChestUI::HideInfo() {
    if (!isShowing_) {
        return;
    }
    showTween_.Kill();
    delayedHide_.Kill();
    eng::GameObject* bubble = groupInfo.Get();
    if (bubble == nullptr) {
        // With no bubble there is no tween to clear the flag, so it is cleared here and the next
        // tap tries to show again.
        isShowing_ = false;
        return;
    }
    hideTween_ = eng::ScaleTo(bubble->transform(), 0.0f, kTweenDuration)
                     .SetEase(eng::Ease::OutQuad)
                     .OnComplete([this, weak = eng::WeakRef<eng::GameObject>(bubble)] {
                         isShowing_ = false;
                         if (eng::GameObject* hidden = weak.Get()) {
                             hidden->SetActive(false);
                         }
                     });
}

}  // namespace kyv
