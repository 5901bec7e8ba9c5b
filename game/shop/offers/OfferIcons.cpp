/*
 * Connects a button to an offer view and to the popup it opens. ForceInitAwake hangs callbacks on
 * both, RemoveListeners takes those on the offer view back by their tokens, and the subclasses
 * only choose the popup type.
 */
#include "game/shop/offers/OfferIcons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/shop/offers/IAPOfferUI.h"
#include "game/shop/offers/OfferPopups.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void OfferIcon::ForceInitAwake(const std::any& /*data*/) {
    // The callbacks are stored outside the icon and could run after it is destroyed, so they hold
    // a weak reference and check it at each call.
    const eng::WeakRef<OfferIcon> self(this);
    if (IAPOfferUI* offer = offerUI.Get()) {
        startToken_ = offer->RegisterOfferStartAction([self] {
            if (OfferIcon* icon = self.Get()) {
                icon->gameObject().SetActive(true);
            }
        });
        successToken_ = offer->RegisterOnSuccess([self] {
            if (OfferIcon* icon = self.Get()) {
                icon->gameObject().SetActive(false);
            }
        });
    }
    SetBtnListener(btn.Get(), [self] {
        OfferIcon* icon = self.Get();
        UIModule* ui = UI();
        if (icon != nullptr && ui != nullptr) {
            ui->ShowPopup(icon->PopupType(), true, ShowActions::None, {}, ScreenGroupTypes::Base,
                          true);
        }
    });
}

void OfferIcon::RemoveListeners() {
    // If the offer view is already gone, there is nothing to unregister from.
    if (IAPOfferUI* offer = offerUI.Get()) {
        offer->UnregisterOfferStartAction(startToken_);
        offer->UnregisterOnSuccess(successToken_);
    }
    BaseUIBehaviour::RemoveListeners();
}

ScreenType IconLuckyPack::PopupType() const {
    return ScreenType::Of<PopupLuckyPack>();
}

ScreenType IconSuperPack::PopupType() const {
    return ScreenType::Of<PopupSuperPack>();
}

}  // namespace kyv
