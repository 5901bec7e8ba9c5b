/*
 * Shows the super-charge popup for the energy offer and closes it as soon as a purchase succeeds.
 * BeforeShow subscribes to the purchase event, OnBuySuccess dismisses, and AfterDismiss takes the
 * subscription back; listening_ pairs the two ends.
 */
#include "game/economy/popups/PopupSuperCharge.h"

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void PopupSuperCharge::BeforeShow(const std::any& /*data*/) {
    // A second show without a dismissal between keeps the one subscription, so a purchase is not
    // handled twice.
    if (listening_) {
        return;
    }
    listening_ = true;
    EventDispatcher::RegisterListener(this, EventList::IAP::ON_BUY_SUCCESS,
                                      {this, &PopupSuperCharge::OnBuySuccess});
}

void PopupSuperCharge::AfterDismiss() {
    if (!listening_) {
        return;
    }
    listening_ = false;
    // The dismissal may run inside the purchase's own raise.
    EventDispatcher::DeferSubscriptionChange([weak = eng::WeakRef<PopupSuperCharge>(this)] {
        // The popup may be destroyed before the deferred change runs, so it is looked up again
        // through the weak reference.
        if (PopupSuperCharge* self = weak.Get()) {
            EventDispatcher::UnregisterListener(self, EventList::IAP::ON_BUY_SUCCESS,
                                                {self, &PopupSuperCharge::OnBuySuccess});
        }
    });
}

void PopupSuperCharge::OnBuySuccess() {
    SafeDismiss();
}

void SuperChargeOfferHost::InitAwake() {
    Register();
}

void SuperChargeOfferHost::ShowPopupSuperCharge() {
    if (UIModule* ui = UI()) {
        ui->ShowPopup<PopupSuperCharge>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
}

}  // namespace kyv
