/*
 * Shows and hides the no-ads button, the countdown and the product views as no-ads events arrive.
 * Each view registers its handlers in ForceInitAwake and removes the same object and method pairs
 * in RemoveListeners before passing on to its base. NO_ADS_UPDATED carries the state and sets
 * visibility; NO_ADS_TIMER_UPDATED also brings the remaining time for the countdown. Infinite
 * no-ads hides them all, while a timed period leaves the button and the products on offer.
 */
#include "game/shop/ads/NoAdsViews.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/shop/ads/AdsPopups.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

using AdsEvents = EventList::Ads;

}  // namespace

void NoAdsHomeIcon::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<AdsEvents::NoAdsUpdatedData>(
        this, AdsEvents::NO_ADS_UPDATED, {this, &NoAdsHomeIcon::OnNoAdsUpdated});
}

void NoAdsHomeIcon::RemoveListeners() {
    EventDispatcher::UnregisterListener<AdsEvents::NoAdsUpdatedData>(
        this, AdsEvents::NO_ADS_UPDATED, {this, &NoAdsHomeIcon::OnNoAdsUpdated});
    BaseButtonHomeIconUI::RemoveListeners();
}

void NoAdsHomeIcon::OnNoAdsUpdated(const AdsEvents::NoAdsUpdatedData& data) {
    // Kept beyond the event because RefreshReveal runs without event data and needs it to keep the
    // button hidden.
    isInfiniteNoAds_ = data.isInfiniteNoAds;
    gameObject().SetActive(!data.isInfiniteNoAds);
}

void NoAdsHomeIcon::RefreshReveal() {
    BaseButtonHomeIconUI::RefreshReveal();
    // Comes after the base, whose reveal rule may just have shown the button; in the other order
    // it could reappear for a player with infinite no-ads. Otherwise the base's decision stands.
    if (isInfiniteNoAds_) {
        gameObject().SetActive(false);
    }
}

void NoAdsHomeIcon::OnBtnClick() {
    if (auto* ui = UI()) {
        ui->ShowPopup<PopupNoAdsPromotion>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
    // The click is reported even when there was no UI module to open the popup.
    KYV::PushAnalyticEvent(kyv::ClickButton("no_ads"));
}

void NoAdsTimerUI::ForceInitAwake(const std::any& /*data*/) {
    // SetActive compares against this flag, so it must match the object from the start. Left at
    // false on a visible object, the first SetActive(false) would return early and the countdown
    // would stay on screen.
    _isActive = gameObject().activeSelf();
    EventDispatcher::RegisterListener<AdsEvents::NoAdsTimerUpdatedData>(
        this, AdsEvents::NO_ADS_TIMER_UPDATED, {this, &NoAdsTimerUI::OnTimerUpdated});
    EventDispatcher::RegisterListener<AdsEvents::NoAdsUpdatedData>(
        this, AdsEvents::NO_ADS_UPDATED, {this, &NoAdsTimerUI::OnNoAdsUpdated});
}

void NoAdsTimerUI::RemoveListeners() {
    EventDispatcher::UnregisterListener<AdsEvents::NoAdsTimerUpdatedData>(
        this, AdsEvents::NO_ADS_TIMER_UPDATED, {this, &NoAdsTimerUI::OnTimerUpdated});
    EventDispatcher::UnregisterListener<AdsEvents::NoAdsUpdatedData>(
        this, AdsEvents::NO_ADS_UPDATED, {this, &NoAdsTimerUI::OnNoAdsUpdated});
    BaseUIBehaviour::RemoveListeners();
}

void NoAdsTimerUI::SetActive(bool state) {
    // Each update of a running period ends in SetActive(true), and this return spares the game
    // object the repeated call. Toggling the game object directly would leave _isActive out of
    // step.
    if (state == _isActive) {
        return;
    }
    _isActive = state;
    gameObject().SetActive(state);
}

void NoAdsTimerUI::OnNoAdsUpdated(const AdsEvents::NoAdsUpdatedData& data) {
    SetActive(data.isNoAds && !data.isInfiniteNoAds);
}

void NoAdsTimerUI::OnTimerUpdated(const AdsEvents::NoAdsTimerUpdatedData& data) {
    if (!data.isNoAds || data.isInfiniteNoAds) {
        SetActive(false);
        return;
    }
    // The text is set before the view is shown, so it does not appear with an empty or outdated
    // time.
    if (eng::Text* text = txtTimer.Get()) {
        text->SetText(TimeUtils::FormatTimeSpanWithDays(data.remainingTime));
    }
    SetActive(true);
}

void ProductNoAds::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<AdsEvents::NoAdsUpdatedData>(
        this, AdsEvents::NO_ADS_UPDATED, {this, &ProductNoAds::OnNoAdsUpdated});
}

void ProductNoAds::RemoveListeners() {
    EventDispatcher::UnregisterListener<AdsEvents::NoAdsUpdatedData>(
        this, AdsEvents::NO_ADS_UPDATED, {this, &ProductNoAds::OnNoAdsUpdated});
    BaseMono::RemoveListeners();
}

void ProductNoAds::OnNoAdsUpdated(const AdsEvents::NoAdsUpdatedData& data) {
    gameObject().SetActive(!data.isInfiniteNoAds);
}

void IAPNoAdsUI::ForceInitAwake(const std::any& data) {
    // The base is set up before this listener, and RemoveListeners undoes the two in reverse
    // order.
    IAPProductUI::ForceInitAwake(data);
    EventDispatcher::RegisterListener<AdsEvents::NoAdsUpdatedData>(
        this, AdsEvents::NO_ADS_UPDATED, {this, &IAPNoAdsUI::OnNoAdsUpdated});
}

void IAPNoAdsUI::RemoveListeners() {
    EventDispatcher::UnregisterListener<AdsEvents::NoAdsUpdatedData>(
        this, AdsEvents::NO_ADS_UPDATED, {this, &IAPNoAdsUI::OnNoAdsUpdated});
    IAPProductUI::RemoveListeners();
}

void IAPNoAdsUI::OnNoAdsUpdated(const AdsEvents::NoAdsUpdatedData& data) {
    gameObject().SetActive(!data.isInfiniteNoAds);
}

}  // namespace kyv
