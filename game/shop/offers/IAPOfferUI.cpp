/*
 * Ties the visibility of a product view to the time of its offer. The start event registers a
 * countdown with the time service and shows the view; each tick writes the remaining time, and the
 * final one hides the view and runs the end actions. isCountdownRegistered_ follows that
 * registration, so RemoveListeners withdraws it only while it stands. Other views join in through
 * the start and end actions.
 */
#include "game/shop/offers/IAPOfferUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/shop/catalogue/IAPProductData.h"
#include "game/shop/iap/IAPModule.h"

namespace kyv {
namespace {

using IAPEvents = EventList::IAP;
using TimeEvents = EventList::Time;

}  // namespace

void IAPOfferUI::ForceInitAwake(const std::any& data) {
    IAPProductUI::ForceInitAwake(data);
    // SetActive compares with isActive, so the real state must be read first. For an object
    // authored visible, the default false would make SetActive(false) return early and leave a
    // timed offer in sight before its start.
    isActive = gameObject().activeSelf();
    // An offer without a time limit is always on: no start comes, so it stays in sight.
    SetActive(productData != nullptr && productData->timeLimit <= 0);
    EventDispatcher::RegisterListener<IAPEvents::OnOfferStartData>(
        this, IAPEvents::ON_OFFER_START, {this, &IAPOfferUI::OnStartOffer});
}

void IAPOfferUI::RemoveListeners() {
    EventDispatcher::UnregisterListener<IAPEvents::OnOfferStartData>(
        this, IAPEvents::ON_OFFER_START, {this, &IAPOfferUI::OnStartOffer});
    // The time service must not call back into a view that is gone.
    if (isCountdownRegistered_) {
        EventDispatcher::RaiseEvent(
            this, TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
            TimeEvents::UnregisterUpdateCountdownData({this, &IAPOfferUI::OnUpdateCountdown}));
        isCountdownRegistered_ = false;
    }
    IAPProductUI::RemoveListeners();
}

void IAPOfferUI::SetActive(bool state) {
    if (state == isActive) {
        return;
    }
    isActive = state;
    gameObject().SetActive(state);
}

void IAPOfferUI::OnStartOffer(const IAPEvents::OnOfferStartData& data) {
    // The event carries the product id of whichever offer started, so a view has to pick out its
    // own.
    if (productData == nullptr || data.productId != productData->productId) {
        return;
    }
    auto* shop = ModuleProvider::Get<IAPModule>();
    const TimeSpan remaining =
        shop != nullptr ? shop->GetOfferRemainingTime(data.productId) : TimeSpan::Zero();
    // The time service keeps one countdown per callback: a second start replaces the time.
    EventDispatcher::RaiseEvent(
        this, TimeEvents::REGISTER_UPDATE_COUNTDOWN,
        TimeEvents::RegisterUpdateCountdownData({this, &IAPOfferUI::OnUpdateCountdown}, remaining));
    isCountdownRegistered_ = true;
    SetActive(true);
    // Runs last, so the start actions find the view visible and its countdown registered.
    Run(onOfferStart_);
}

void IAPOfferUI::OnUpdateCountdown(TimeSpan remaining, bool isDone) {
    if (!isDone) {
        if (eng::Text* text = txtCountdown.Get()) {
            text->SetText(TimeUtils::FormatTimeSpan(remaining, TimeFormat::HoursMinutesSeconds));
        }
        return;
    }
    // The final tick ends the registration, so RemoveListeners has nothing left to withdraw.
    isCountdownRegistered_ = false;
    SetActive(false);
    Run(onOfferEnd_);
}

void IAPOfferUI::OnSuccess(bool granted, IAPPositions position) {
    IAPProductUI::OnSuccess(granted, position);
    // The base class handles a success from any placement, but only one from this view's own
    // placement marks the offer as bought.
    if (position != productPosition) {
        return;
    }
    if (auto* shop = ModuleProvider::Get<IAPModule>()) {
        shop->BuyOffer(productData);
    }
}

// The caller must keep the token, as it is the only handle for taking the action out again.
IAPOfferUI::ActionToken IAPOfferUI::RegisterOfferStartAction(std::function<void()> action) {
    return AddAction(onOfferStart_, std::move(action));
}

void IAPOfferUI::UnregisterOfferStartAction(ActionToken token) {
    RemoveAction(onOfferStart_, token);
}

IAPOfferUI::ActionToken IAPOfferUI::RegisterOfferEndAction(std::function<void()> action) {
    return AddAction(onOfferEnd_, std::move(action));
}

void IAPOfferUI::UnregisterOfferEndAction(ActionToken token) {
    RemoveAction(onOfferEnd_, token);
}

}  // namespace kyv
