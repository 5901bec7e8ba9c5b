/*
 * Drives a timed loading bar through the popup's show and dismiss hooks. ShowLoading stores the
 * fill time and asks the UI module to show the popup; one frame after showing, DoFill starts the
 * bar. A full bar and DismissLoading both end in a dismissal by the module, so both pass through
 * the same closing hooks. The three flags describe the current showing and are reset at the start
 * of the next.
 */
#include "game/ui/popups/PopupLoading.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void PopupLoading::ShowLoading(float fillSeconds) {
    // Stored before the popup is shown, since AfterShowOneFrame reads it later. Negative values
    // and NaN both fail the comparison and become 0.
    fillSeconds_ = fillSeconds > 0.0f ? fillSeconds : 0.0f;
    if (UIModule* module = uiModule()) {
        module->ShowPopup<PopupLoading>(false, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
}

void PopupLoading::DismissLoading() {
    if (UIModule* module = uiModule()) {
        module->DismissPopup<PopupLoading>(true, ScreenGroupTypes::Base);
    }
}

void PopupLoading::BeforeShow(const std::any& /*data*/) {
    showing_ = true;
    closing_ = false;
    closeRaised_ = false;
    if (eng::Image* fill = imgFill.Get()) {
        fill->SetFillAmount(0.0f);
    }
}

void PopupLoading::AfterShowOneFrame() {
    DoFill(fillSeconds_);
}

void PopupLoading::DoFill(float time) {
    if (!gameObject().activeInHierarchy() || closing_ || !showing_) {
        return;
    }
    auto& tweens = eng::TweenManager::Of(scene());
    const void* key = ownTransform();
    // Drops a fill already under way, so that calling DoFill twice cannot let the earlier tween
    // close the popup too soon.
    tweens.KillTarget(key);
    eng::Image* fill = imgFill.Get();
    if (fill == nullptr) {
        return;
    }
    eng::FillAmountTo(*fill, 1.0f, time > 0.0f ? time : 0.0f)
        .SetEase(eng::Ease::Linear)
        .SetTarget(key)
        .OnComplete([self = eng::WeakRef<PopupLoading>(this)] {
            if (PopupLoading* popup = self.Get()) {
                popup->SafeDismiss();
            }
        });
}

void PopupLoading::BeforeDismiss(const std::any& /*data*/) {
    // Set before the hide action runs, so a DoFill reached from that action returns without
    // starting a tween.
    closing_ = true;
    if (hideAction) {
        hideAction();
    }
}

void PopupLoading::AfterDismiss() {
    showing_ = false;
    if (closeRaised_) {
        return;
    }
    // Set before the event goes out, so a listener that leads back here cannot raise it twice.
    // BeforeShow clears it for the next showing.
    closeRaised_ = true;
    EventDispatcher::RaiseEvent(this, EventList::UI::ON_POPUP_LOADING_CLOSE);
}

}  // namespace kyv
