/*
 * Pays energy when the ad-break popup is dismissed, and ties the no-ads popup to the product views
 * listed in it. InitAwake subscribes to each live view and keeps the tokens beside a weak
 * reference to it; OnDestroy uses them to unsubscribe. The list has to be filled before InitAwake
 * runs, as a view added later gets no subscription.
 */
#include "game/shop/ads/AdsPopups.h"

#include "engine/log/Log.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/economy/currency/CurrencyGrant.h"
#include "game/economy/views/IAPProductUI.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/shop/ads/AdsModule.h"

namespace kyv {

void PopupAdsBreak::AfterDismiss() {
    BasePopupFeatureInfo::AfterDismiss();
    GrantCurrency(CurrencyPair{CurrencyTypes::Energy, AdsModule::kAdsBreakEnergy, "adsbreak"},
                  CurrencyFly{});
}

void PopupNoAdsPromotion::InitAwake() {
    BasePopupUI::InitAwake();
    // The success callback holds the popup weakly, so a purchase granted after the popup is gone
    // finds null and does nothing.
    const eng::WeakRef<PopupNoAdsPromotion> self(this);
    for (const auto& entry : noAdsIapList) {
        IAPProductUI* view = entry.Get();
        if (view == nullptr) {
            continue;
        }
        Registration registration{entry, 0, 0};
        registration.successToken = view->RegisterOnSuccess([self] {
            if (PopupNoAdsPromotion* popup = self.Get()) {
                popup->SafeDismiss();
            }
        });
        registration.clickToken = view->RegisterOnBtnPurchaseClicked(
            [] { KYV::PushAnalyticEvent(kyv::ClickButton("buy_no_ads")); });
        registrations_.push_back(registration);
    }
}

void PopupNoAdsPromotion::OnDestroy() {
    for (const Registration& registration : registrations_) {
        // A view may be destroyed before the popup; its reference then yields null and there is
        // nothing to unregister from.
        if (IAPProductUI* view = registration.view.Get()) {
            view->UnregisterOnSuccess(registration.successToken);
            view->UnregisterOnBtnPurchaseClicked(registration.clickToken);
        }
    }
    registrations_.clear();
    BasePopupUI::OnDestroy();
}

}  // namespace kyv
