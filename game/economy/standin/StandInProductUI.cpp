#include "game/economy/standin/StandInProductUI.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace kyv {

void StandInProductUI::ForceInitAwake(const std::any& /*data*/) {
    if (eng::Text* name = txtProductName.Get()) {
        name->SetText(standInName);
    }
    if (eng::Text* price = txtPrice.Get()) {
        price->SetText(standInPrice);
    }
    if (productData == nullptr) {
        eng::Log::Error("Product data of " + gameObject().name() + " is null");
        return;
    }
    BaseUIBehaviour::SetBtnListener(btnPurchase.Get(), [this] { OnBtnPurchaseClick(); });
    EventDispatcher::RaiseEvent(
        this, EventList::IAP::REGISTER_PRODUCT,
        EventList::IAP::RegisterProductEvent(productData, {}, {this, &StandInProductUI::OnSuccess},
                                             {this, &StandInProductUI::OnFailed}));
}

void StandInProductUI::OnBtnPurchaseClick() {
    // Set before the event is raised, so a success reported while RaiseEvent is still running
    // leaves the flag cleared.
    isPurchasing_ = true;
    EventDispatcher::RaiseEvent(this, EventList::IAP::BUY_PRODUCT,
                                EventList::IAP::BuyProductData(productData, productPosition));
    for (const auto& action : onBtnPurchaseClicked_) {
        action();
    }
}

void StandInProductUI::OnSuccess(bool /*granted*/, IAPPositions position) {
    // A result for another placement is ignored and runs no action.
    if (position != productPosition) {
        return;
    }
    isPurchasing_ = false;
    for (const auto& action : onPurchaseSuccess_) {
        action();
    }
}

void StandInProductUI::OnFailed(bool /*failed*/, IAPPositions /*position*/) {}

void StandInProductUI::RegisterOnSuccess(std::function<void()> action) {
    onPurchaseSuccess_.push_back(std::move(action));
}

// Runs the success actions directly, without the position check and without changing
// isPurchasing_.
void StandInProductUI::NotifyBuySuccess() {
    for (const auto& action : onPurchaseSuccess_) {
        action();
    }
}

void StandInProductUI::RegisterOnBtnPurchaseClicked(std::function<void()> action) {
    onBtnPurchaseClicked_.push_back(std::move(action));
}

}  // namespace kyv
