/*
 * Passes offer requests on to the shop module and keeps no state: each call looks up the shop and
 * the pack again. With no shop or pack, the calls that return a bool answer false. Showing the
 * lucky pack's popup doesn't check that its offer runs.
 */
#include "game/shop/offers/TimedOffersModule.h"

#include "game/core/modules/ModuleProvider.h"
#include "game/shop/catalogue/IAPProductData.h"
#include "game/shop/iap/IAPModule.h"
#include "game/shop/offers/OfferPopups.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

IAPModule* Shop() {
    return ModuleProvider::Get<IAPModule>();
}

}  // namespace

// The pointer is borrowed from the shop's configuration, which goes on owning the product.
const IAPProductData* TimedOffersModule::LuckyPack() {
    IAPModule* shop = Shop();
    return shop != nullptr ? shop->ThisConfig().productLuckyPack.get() : nullptr;
}

const IAPProductData* TimedOffersModule::SuperPack() {
    IAPModule* shop = Shop();
    return shop != nullptr ? shop->ThisConfig().productSuperPack.get() : nullptr;
}

void TimedOffersModule::StartSuperPackOffer() {
    if (IAPModule* shop = Shop()) {
        shop->StartOffer(SuperPack());
    }
}

bool TimedOffersModule::IsSuperPackOfferActive() const {
    IAPModule* shop = Shop();
    const IAPProductData* pack = SuperPack();
    return shop != nullptr && pack != nullptr && shop->IsProductOfferActive(pack->productId);
}

bool TimedOffersModule::StartLuckyPackOffer() {
    IAPModule* shop = Shop();
    const IAPProductData* pack = LuckyPack();
    if (shop == nullptr || pack == nullptr) {
        return false;
    }
    shop->StartOffer(pack);
    // Read back from the shop, so the answer is also true when the offer was already running.
    return shop->IsProductOfferActive(pack->productId);
}

void TimedOffersModule::ShowPopupLuckyPack() {
    if (UIModule* ui = UI()) {
        ui->ShowPopup<PopupLuckyPack>(true, ShowActions::PauseCurrent, {}, ScreenGroupTypes::Base);
    }
}

}  // namespace kyv
