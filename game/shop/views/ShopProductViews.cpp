/*
 * Switches shop objects on and off as purchases and the super-charge state change. The
 * event-driven views subscribe in ForceInitAwake and remove the same handlers in RemoveListeners,
 * so the two lists must be changed together. The bundle groups ask the shop module again on each
 * event, while the super-charge views take what they need from the event's data. The limit view
 * adds no listener here: it refreshes in the start pass and in its purchase callback.
 */
#include "game/shop/views/ShopProductViews.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/shop/catalogue/IAPProductData.h"
#include "game/shop/iap/IAPModule.h"

namespace kyv {
namespace {

using Energy = EventList::Energy;

}  // namespace

void IAPPurchaseLimitProductUI::ForceInitStart(const std::any& /*data*/) {
    RefreshLimit();
}

void IAPPurchaseLimitProductUI::OnSuccess(bool granted, IAPPositions position) {
    // The base class deals with the result first, since the refresh may then hide this very
    // object.
    IAPProductUI::OnSuccess(granted, position);
    RefreshLimit();
}

void IAPPurchaseLimitProductUI::RefreshLimit() {
    // A view without a product keeps the visibility it has.
    if (productData == nullptr) {
        return;
    }
    const auto* shop = ModuleProvider::Get<IAPModule>();
    // With no shop module the limit counts as reached, so the product is hidden and not offered.
    hasReachLimit = shop == nullptr || shop->IsProductReachLimit(productData->productId);
    gameObject().SetActive(!hasReachLimit);
}

void IAPSuperChargeUI::ForceInitAwake(const std::any& data) {
    IAPProductUI::ForceInitAwake(data);
    EventDispatcher::RegisterListener<Energy::SuperChargeUpdateData>(
        this, Energy::ON_SUPER_CHARGE_UPDATED, {this, &IAPSuperChargeUI::OnSuperChargeUpdated});
}

void IAPSuperChargeUI::RemoveListeners() {
    EventDispatcher::UnregisterListener<Energy::SuperChargeUpdateData>(
        this, Energy::ON_SUPER_CHARGE_UPDATED, {this, &IAPSuperChargeUI::OnSuperChargeUpdated});
    IAPProductUI::RemoveListeners();
}

void IAPSuperChargeUI::OnSuperChargeUpdated(const Energy::SuperChargeUpdateData& data) {
    // The button and the mark follow the same flag in opposite ways, so one replaces the other.
    // Either reference may be empty.
    if (eng::Button* button = btnPurchase.Get()) {
        button->gameObject().SetActive(!data.isInfiniteSuperCharge);
    }
    if (eng::GameObject* activated = activatedBtn.Get()) {
        activated->SetActive(data.isInfiniteSuperCharge);
    }
}

void IAPStarterBundleGroupUI::ForceInitAwake(const std::any& /*data*/) {
    // The end of loading sets the first state, and a purchase changes it later.
    EventDispatcher::RegisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                      {this, &IAPStarterBundleGroupUI::Refresh});
    EventDispatcher::RegisterListener(this, EventList::IAP::ON_BUY_SUCCESS,
                                      {this, &IAPStarterBundleGroupUI::Refresh});
}

void IAPStarterBundleGroupUI::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                        {this, &IAPStarterBundleGroupUI::Refresh});
    EventDispatcher::UnregisterListener(this, EventList::IAP::ON_BUY_SUCCESS,
                                        {this, &IAPStarterBundleGroupUI::Refresh});
    BaseUIBehaviour::RemoveListeners();
}

void IAPStarterBundleGroupUI::Refresh() {
    const auto* shop = ModuleProvider::Get<IAPModule>();
    if (shop == nullptr) {
        return;
    }
    // The ultimate group overrides only ShouldShow, so one purchase hides the starter group and
    // shows the ultimate one.
    gameObject().SetActive(ShouldShow(shop->HasBoughtStarterPacks()));
}

void ProductSuperCharge::ForceInitAwake(const std::any& /*data*/) {
    // Starts from the object's real state, because later events touch the object only when the
    // wanted state differs from this one.
    isActive = gameObject().activeSelf();
    EventDispatcher::RegisterListener<Energy::SuperChargeUpdateData>(
        this, Energy::ON_SUPER_CHARGE_UPDATED, {this, &ProductSuperCharge::OnSuperChargeUpdated});
}

void ProductSuperCharge::RemoveListeners() {
    EventDispatcher::UnregisterListener<Energy::SuperChargeUpdateData>(
        this, Energy::ON_SUPER_CHARGE_UPDATED, {this, &ProductSuperCharge::OnSuperChargeUpdated});
    BaseMono::RemoveListeners();
}

void ProductSuperCharge::OnSuperChargeUpdated(const Energy::SuperChargeUpdateData& data) {
    // Both flags are needed: enabled but still locked stays hidden.
    const bool show = data.enableSuperCharge && data.isUnlock;
    if (show != isActive) {
        isActive = show;
        gameObject().SetActive(show);
    }
}

}  // namespace kyv
