/*
 * Shows the result of a purchase and closes itself through a delayed call. BeforeShow takes the
 * status and sets the notice, AfterShow starts the delay under an id made from this instance, and
 * BeforeDismiss kills it by the same id.
 */
#include "game/shop/iap/PopupIAPStatus.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

std::string PopupIAPStatus::DismissTweenId() const {
    return "TWEEN_POPUP_PURCHASE_STATUS_" + std::to_string(gameObject().InstanceId());
}

void PopupIAPStatus::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    // Data of another type, or none, leaves the status as it was.
    if (const auto* given = std::any_cast<PurchaseStatus>(&data)) {
        status = *given;
    }
    if (eng::GameObject* notice = successNotice.Get()) {
        notice->SetActive(status == PurchaseStatus::Success);
    }
}

void PopupIAPStatus::AfterShow() {
    BasePopupUI::AfterShow();
    eng::TweenManager::Of(gameObject().scene())
        .DelayedCall(
            kShowSeconds,
            [] {
                // The UI module is looked up when the delay ends, since it may be gone by then.
                if (auto* ui = UI()) {
                    ui->DismissPopup<PopupIAPStatus>(true, ScreenGroupTypes::Base);
                }
            },
            true)
        .SetId(eng::TweenId(DismissTweenId()));
}

void PopupIAPStatus::BeforeDismiss(const std::any& data) {
    // A popup closed another way leaves no dismissal behind for a later one.
    eng::TweenManager::Of(gameObject().scene()).Kill(eng::TweenId(DismissTweenId()));
    BasePopupUI::BeforeDismiss(data);
}

}  // namespace kyv
