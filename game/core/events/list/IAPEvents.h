/*
 * Connects product views with the shop. A view registers a product together with the delegates to
 * be called back, a purchase request names the product and the position it was made from, and
 * further events announce the outcome. Product data is passed as a pointer to a shared asset,
 * while offers are identified by a string id that each record owns.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/core/Delegate.h"
#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/IAPPositions.h"
#include "game/core/events/shared/PayloadForwards.h"

namespace kyv {

struct EventList::IAP {
    struct BuyProductData;
    struct OnOfferBuyData;
    struct OnOfferStartData;
    struct RegisterProductEvent;

    static constexpr EventKey<BuyProductData> BUY_PRODUCT{"IAP.BUY_PRODUCT"};
    static constexpr EventKey<> RESTORE_PURCHASE{"IAP.RESTORE_PURCHASE"};
    static constexpr EventKey<RegisterProductEvent> REGISTER_PRODUCT{"IAP.REGISTER_PRODUCT"};
    // Unregistering uses the same record as registering, so the three delegates must be passed
    // here too, even if empty.
    static constexpr EventKey<RegisterProductEvent> UNREGISTER_PRODUCT{"IAP.UNREGISTER_PRODUCT"};
    static constexpr EventKey<> ON_BUY_SUCCESS{"IAP.ON_BUY_SUCCESS"};
    static constexpr EventKey<> ON_RESTORE_IAP_DONE{"IAP.ON_RESTORE_IAP_DONE"};
    static constexpr EventKey<OnOfferStartData> ON_OFFER_START{"IAP.ON_OFFER_START"};
    static constexpr EventKey<OnOfferBuyData> ON_BUY_OFFER{"IAP.ON_BUY_OFFER"};
    static constexpr EventKey<> ON_BUY_NO_ADS{"IAP.ON_BUY_NO_ADS"};

    // `productData` is a product configuration asset (not owned here).
    struct BuyProductData {
        const IAPProductData* productData;
        // IAPPositions is also a parameter of the success and failure delegates below, which lets
        // a view relate a result to the place of purchase.
        IAPPositions position;

        BuyProductData(const IAPProductData* productData, IAPPositions position)
            : productData(productData), position(position) {}
    };

    // The actions a product view hands to the shop; `onInitIAPDone` receives the shop's
    // run-time record of the product.
    struct RegisterProductEvent {
        const IAPProductData* productData;
        // The product pointer passed to this delegate is not const, unlike the configuration
        // pointer above, so the view can change the record it receives.
        eng::Delegate<void(IAPProduct*)> onInitIAPDone;
        eng::Delegate<void(bool, IAPPositions)> onSuccess;
        eng::Delegate<void(bool, IAPPositions)> onFailed;

        // `onSuccess` and `onFailed` have the same type, so the compiler accepts them in the wrong
        // order; success comes first.
        RegisterProductEvent(const IAPProductData* productData,
                             eng::Delegate<void(IAPProduct*)> onInitIAPDone,
                             eng::Delegate<void(bool, IAPPositions)> onSuccess,
                             eng::Delegate<void(bool, IAPPositions)> onFailed)
            : productData(productData),
              onInitIAPDone(std::move(onInitIAPDone)),
              onSuccess(std::move(onSuccess)),
              onFailed(std::move(onFailed)) {}
    };

    // Holds the same data as OnOfferBuyData but is a separate type. Typed listeners are matched by
    // payload type, so a callback for one cannot serve the other.
    struct OnOfferStartData {
        std::string productId;

        explicit OnOfferStartData(std::string productId) : productId(std::move(productId)) {}
    };

    struct OnOfferBuyData {
        // An owned string, so a listener that copies the record can keep the id after the raise
        // has ended.
        std::string productId;

        explicit OnOfferBuyData(std::string productId) : productId(std::move(productId)) {}
    };
};

}  // namespace kyv
