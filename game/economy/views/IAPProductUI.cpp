/*
 * Binds one product at one placement to the shop through events. On waking, the view fills its
 * labels and raises a register event carrying two of its methods, through which the product's
 * record and later purchases come back. A click raises the buy event with the placement, and
 * OnSuccess uses that placement to pick out its own purchases before it runs the stored actions.
 * The product data has to be set before the view wakes.
 */
#include "game/economy/views/IAPProductUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/events/shared/IAPPositionNames.h"
#include "game/economy/rewards/RewardReceivers.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/shop/catalogue/IAPProduct.h"
#include "game/shop/catalogue/IAPProductData.h"

namespace kyv {

// The shortest form adds no zeros to fill up the cents: 4.5 reads $4.5.
std::string IAPProductUI::PriceText(float price) {
    return fmt::format("${}", price);
}

// Without product data this stops before the button is hooked up or anything is registered, so the
// view stays inert.
void IAPProductUI::ForceInitAwake(const std::any& /*data*/) {
    if (productData == nullptr) {
        eng::Log::Error("Product data of " + gameObject().name() + " is null");
        return;
    }
    if (eng::Text* name = txtProductName.Get()) {
        name->SetText(productData->productName);
    }
    if (eng::Text* price = txtPrice.Get()) {
        price->SetText(PriceText(productData->productPrice));
    }
    SetBtnListener(btnPurchase.Get(), [this] { OnBtnPurchaseClick(); });
    RaiseRegisterProduct(EventList::IAP::REGISTER_PRODUCT);
    EventDispatcher::RegisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                      {this, &IAPProductUI::RefreshAvailability});
}

// One reward without a receiver hides the whole product, even if the others could be granted. An
// empty reward list hides nothing, and the view is not switched back on here.
void IAPProductUI::RefreshAvailability() {
    if (productData == nullptr) {
        return;
    }
    for (const RewardData& reward : productData->listRewards) {
        if (!HasRewardReceiver(reward)) {
            gameObject().SetActive(false);
            return;
        }
    }
}

// Registering and unregistering share this code, so both events carry the same product and the
// same two callbacks.
void IAPProductUI::RaiseRegisterProduct(const char* eventName) {
    EventDispatcher::RaiseEvent(
        this, eventName,
        EventList::IAP::RegisterProductEvent(productData, {this, &IAPProductUI::OnInitIAPDone},
                                             {this, &IAPProductUI::OnSuccess}, {}));
}

void IAPProductUI::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                        {this, &IAPProductUI::RefreshAvailability});
    // Matches the check in ForceInitAwake, which raises no register event without product data, so
    // there is none to undo.
    if (productData != nullptr) {
        RaiseRegisterProduct(EventList::IAP::UNREGISTER_PRODUCT);
    }
    GridCell::RemoveListeners();
}

void IAPProductUI::OnInitIAPDone(IAPProduct* product) {
    if (productData == nullptr) {
        eng::Log::Error("Product data of " + gameObject().name() + " is null");
        return;
    }
    product_ = product;
    if (RewardGroupUI* rewards = groupRewards.Get()) {
        // Each reward is wrapped in an optional because the reward group takes a list that may
        // have empty slots; here every slot is filled.
        std::vector<std::optional<RewardData>> list(productData->listRewards.begin(),
                                                    productData->listRewards.end());
        rewards->SetData(list);
    }
}

void IAPProductUI::OnBtnPurchaseClick() {
    // Set before the event is raised, so that a purchase completed during the call already finds
    // the flag in OnSuccess. The click actions run after the request, whatever comes of it.
    isPurchasing_ = true;
    EventDispatcher::RaiseEvent(this, EventList::IAP::BUY_PRODUCT,
                                EventList::IAP::BuyProductData(productData, productPosition));
    Run(onBtnPurchaseClicked_);
}

void IAPProductUI::OnSuccess(bool /*granted*/, IAPPositions position) {
    // Two cards may sell the same product at different placements. A purchase at one reaches both
    // views, and the other one leaves here with its flag and actions untouched.
    if (position != productPosition) {
        return;
    }
    // Only a view whose own button was clicked reports the purchase, but the success actions below
    // run for any purchase at this placement.
    if (isPurchasing_ && productData != nullptr) {
        KYV::PushAnalyticEvent(
            kyv::BuyIAPPackage(productData->productId, IAPPositionName(productPosition), true, ""));
    }
    // Cleared before the actions run, so they see the purchase as finished, and one that starts
    // another purchase keeps its new flag.
    isPurchasing_ = false;
    Run(onPurchaseSuccess_);
}

IAPProductUI::ActionToken IAPProductUI::AddAction(std::vector<Action>& actions,
                                                  std::function<void()> action) {
    // Both lists draw from one counter. If the first success action gets token 1, a click action
    // added next gets 2, so a token never matches an entry in the other list.
    actions.push_back({nextToken_, std::move(action)});
    return nextToken_++;
}

void IAPProductUI::RemoveAction(std::vector<Action>& actions, ActionToken token) {
    // An unknown or already removed token simply matches nothing.
    std::erase_if(actions, [token](const Action& a) { return a.token == token; });
}

IAPProductUI::ActionToken IAPProductUI::RegisterOnSuccess(std::function<void()> action) {
    return AddAction(onPurchaseSuccess_, std::move(action));
}

void IAPProductUI::UnregisterOnSuccess(ActionToken token) {
    RemoveAction(onPurchaseSuccess_, token);
}

IAPProductUI::ActionToken IAPProductUI::RegisterOnBtnPurchaseClicked(std::function<void()> action) {
    return AddAction(onBtnPurchaseClicked_, std::move(action));
}

void IAPProductUI::UnregisterOnBtnPurchaseClicked(ActionToken token) {
    RemoveAction(onBtnPurchaseClicked_, token);
}

// Actions added or removed during the run count from the next run on: one removed by an earlier
// action is still called this time, so what it captures must outlive the run.
void IAPProductUI::Run(const std::vector<Action>& actions) {
    // A copy: an action may close the popup that registered it.
    const std::vector<Action> copy = actions;
    for (const Action& action : copy) {
        // Calling an empty std::function throws, so empty actions are skipped.
        if (action.run) {
            action.run();
        }
    }
}

}  // namespace kyv
