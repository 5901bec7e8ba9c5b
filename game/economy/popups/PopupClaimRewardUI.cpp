/*
 * Runs the claim popup from receiving the reward list to the closing tap. BeforeShow copies the
 * list, and AfterShow starts a short frame countdown that Update works off. Its end makes the
 * popup visible and starts the chest sequence, whose completion releases the reward cells and,
 * after a delay, the claim button. The tap only dismisses the popup and may raise a currency
 * event.
 */
#include "game/economy/popups/PopupClaimRewardUI.h"

#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyNames.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

void SetShown(const eng::WeakRef<eng::GameObject>& object, bool state) {
    if (eng::GameObject* found = object.Get()) {
        found->SetActive(state);
    }
}

}  // namespace

void BasePopupClaimRewardUI::InitAwake() {
    BasePopupUI::InitAwake();
    SetBtnListener(btnTapToClaim.Get(), [this] { OnTapToClaim(); });
}

void BasePopupClaimRewardUI::ShowAnim(bool /*isAnimate*/, std::function<void()> onComplete) {
    // The caller's flag is dropped and the base always gets false, but onComplete is still handed
    // on so the show can finish.
    BasePopupUI::ShowAnim(false, std::move(onComplete));
}

void BasePopupClaimRewardUI::BeforeShow(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing. Such data clears the list, so rewards from an earlier show cannot reappear.
    if (const auto* list = std::any_cast<RewardList>(&data)) {
        rewards_ = *list;
    } else {
        rewards_.clear();
    }
}

void BasePopupClaimRewardUI::AfterShow() {
    SetRewards();
}

// The set-up waits a frame before laying the cells out (so the layout has its sizes) and
// one more before showing the popup, which stays transparent until then.
void BasePopupClaimRewardUI::SetRewards() {
    gameObject().SetActive(true);
    if (eng::CanvasGroup* group = canvasGroup()) {
        group->SetAlpha(0.0f);
    }
    framesToSetUp_ = 2;
}

void BasePopupClaimRewardUI::Update() {
    if (framesToSetUp_ < 0) {
        return;
    }
    // The counter goes from 2 to 1 on the first update, which lays out the cells, and to 0 on the
    // second, which reveals the popup. It then rests at -1, where Update returns early.
    --framesToSetUp_;
    if (framesToSetUp_ == 1) {
        if (ClaimRewardGroupUI* group = groupReward.Get()) {
            group->SetupAnim(rewards_);
        }
    } else if (framesToSetUp_ == 0) {
        framesToSetUp_ = -1;
        if (eng::CanvasGroup* group = canvasGroup()) {
            group->SetAlpha(1.0f);
        }
        // The group is looked up again when the chest opens, since it may be gone by the end of
        // the shake.
        PlayChestAnim([weak = eng::WeakRef<ClaimRewardGroupUI>(groupReward)] {
            if (ClaimRewardGroupUI* group = weak.Get()) {
                group->PlayAnim({});
            }
        });
    }
}

void BasePopupClaimRewardUI::PlayChestAnim(std::function<void()> showReward) {
    // Both tweens of an earlier run are stopped first, so an old shake or button delay does not
    // run on into the new sequence.
    chestTween_.Kill();
    buttonDelay_.Kill();
    SetShown(imgChestClose, true);
    SetShown(imgChestOpen, false);
    if (eng::Button* button = btnTapToClaim.Get()) {
        button->gameObject().SetActive(false);
    }
    auto opened = [this, showReward = std::move(showReward)] {
        SetShown(imgChestClose, false);
        SetShown(imgChestOpen, true);
        if (showReward) {
            showReward();
        }
        buttonDelay_ = eng::TweenManager::Of(scene()).DelayedCall(
            kButtonDelay,
            [weak = eng::WeakRef<eng::Button>(btnTapToClaim)] {
                if (eng::Button* button = weak.Get()) {
                    button->gameObject().SetActive(true);
                }
            },
            true);
        buttonDelay_.SetTarget(this);
    };
    eng::GameObject* chest = imgChestClose.Get();
    // Without a closed chest there is nothing to shake, so the opening step runs at once;
    // otherwise the rewards and the claim button would not appear.
    if (chest == nullptr) {
        opened();
        return;
    }
    chestTween_ = eng::ShakeRotation(chest->transform(), {0.0f, 0.0f, kShakeStrength},
                                     SHAKE_CLOSE_ANIM_DURATION, kShakeFrequency)
                      .SetUpdate(true)
                      .OnComplete(std::move(opened));
}

void BasePopupClaimRewardUI::OnTapToClaim() {
    if (UIModule* ui = UI()) {
        ui->DismissPopup(Type(), true, ScreenGroupTypes::Base);
    }
    std::optional<CurrencyTypes> claimed;
    // Stops at the first non-null reward whose id names a currency, so a list with two currencies
    // flies one icon. A failed lookup leaves claimed empty, and a list without currencies raises
    // no event.
    for (const auto& reward : rewards_) {
        if (reward && (claimed = CurrencyFromName(reward->id))) {
            break;
        }
    }
    if (claimed) {
        EventDispatcher::RaiseEvent(this, EventList::Currency::CURRENCY_FLY,
                                    EventList::Currency::CurrencyFlyData(*claimed, 0));
    }
}

}  // namespace kyv
