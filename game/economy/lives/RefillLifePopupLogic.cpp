/*
 * Keeps the drawable state of the lives refill popup and turns its two buttons into events.
 * Configuration texts come through a listener held for the object's whole life, while life updates
 * are listened to only from BeforeShow until Close. Both end up in view_, which the view draws.
 * Each refill request carries a callback for its outcome: success leads to the success reaction,
 * and an unpaid refill closes the popup and asks for the shop tab.
 */
#include "game/economy/lives/RefillLifePopupLogic.h"

#include <fmt/format.h>

#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/lives/LifeModule.h"
#include "game/economy/lives/LifeModuleConfig.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"

namespace kyv {
namespace {

using LifeEvents = EventList::Life;
// The shop tab of the home screen.
constexpr int kShopTab = 2;

}  // namespace

RefillLifePopupLogic::RefillLifePopupLogic() {
    // The configuration comes once, when the lives module starts; the popup keeps it.
    EventDispatcher::RegisterListener<LifeEvents::SendConfigInfoData>(
        this, LifeEvents::SEND_CONFIG_INFO, {this, &RefillLifePopupLogic::OnSendConfigInfo});
}

// The listeners are bound to this object's address, so none may outlive it.
RefillLifePopupLogic::~RefillLifePopupLogic() {
    EventDispatcher::RemoveListenersOf(this);
}

void RefillLifePopupLogic::BeforeShow(Reactions reactions) {
    reactions_ = std::move(reactions);
    // A second call without a Close in between must not register the life listener twice; it only
    // replaces the reactions and refreshes the view.
    if (!isOpen_) {
        isOpen_ = true;
        EventDispatcher::RegisterListener<LifeEvents::LifeUpdatedData>(
            this, LifeEvents::LIFE_UPDATED, {this, &RefillLifePopupLogic::OnLifeUpdated});
    }
    if (const LifeModule* lives = ModuleProvider::Get<LifeModule>()) {
        UpdateProgress(lives->GetLifeUpdatedData());
    }
}

void RefillLifePopupLogic::Close() {
    if (!isOpen_) {
        return;
    }
    // Cleared before the deferred unregistering, so an update that still arrives in between is
    // dropped by OnLifeUpdated, and a second Close returns without calling the close reaction
    // again.
    isOpen_ = false;
    // Closing may come from inside a life update (the success animation's end).
    EventDispatcher::DeferSubscriptionChange([this] {
        EventDispatcher::UnregisterListener<LifeEvents::LifeUpdatedData>(
            this, LifeEvents::LIFE_UPDATED, {this, &RefillLifePopupLogic::OnLifeUpdated});
    });
    if (reactions_.close) {
        reactions_.close();
    }
}

void RefillLifePopupLogic::ApplyConfig(const LifeModuleConfig* config) {
    if (config == nullptr) {
        return;
    }
    view_.raCountText = std::to_string(config->lifeRefillRACount);
    // The price comes first and the sprite tag after a space, so a cost of 900 starts the text
    // with 900.
    view_.refillCostText = fmt::format("{0} {1}", config->maxLifeRefillCost.value, "<sprite=0>");
}

void RefillLifePopupLogic::OnSendConfigInfo(const LifeEvents::SendConfigInfoData& data) {
    ApplyConfig(data.config);
}

void RefillLifePopupLogic::OnLifeUpdated(const LifeEvents::LifeUpdatedData& data) {
    if (isOpen_) {
        UpdateProgress(data);
    }
}

void RefillLifePopupLogic::UpdateProgress(const LifeEvents::LifeUpdatedData& data) {
    if (isFirstUpdate_ || data.isInfinite != isInfinite_) {
        view_.infiniteShown = data.isInfinite;
    }
    const bool full = data.currentLife >= data.maxLife;
    // Gates both buttons: with 5 of 5 lives, or while infinite lives run, there is nothing to
    // refill.
    canRefillLife_ = !full && !data.isInfinite;
    if (data.isInfinite) {
        view_.countdownText =
            TimeUtils::FormatTimeSpan(data.infiniteRemainingTime, TimeFormat::HoursMinutesSeconds);
        view_.fill = 1.0f;
    } else if (!full) {
        view_.countdownText =
            TimeUtils::FormatTimeSpan(data.timeToNextLife, TimeFormat::MinutesSeconds);
        // Within this branch the countdown text changes on each update, but the number and the
        // fill only when the count does. With 2 of 5 lives the fill becomes 0.4; a cap of zero
        // gives 0 instead of a division by zero.
        if (data.currentLife != currentLife_ || isFirstUpdate_) {
            view_.lifeText = std::to_string(data.currentLife);
            view_.fill = data.maxLife > 0 ? static_cast<float>(data.currentLife) /
                                                static_cast<float>(data.maxLife)
                                          : 0.0f;
        }
    } else if (isFirstUpdate_) {
        // Opened at the cap: the full count, so the popup never shows an empty number.
        view_.lifeText = std::to_string(data.currentLife);
        view_.fill = 1.0f;
    }
    // Stored after the branches above, because they compare the incoming data with the values of
    // the previous update.
    currentLife_ = data.currentLife;
    maxLife_ = data.maxLife;
    isInfinite_ = data.isInfinite;
    isFirstUpdate_ = false;
    view_.buttonsInteractable = canRefillLife_;
}

void RefillLifePopupLogic::OnRefillWithCurrency() {
    KYV::PushAnalyticEvent(kyv::ClickButton("refill_lives_coins"));
    EventDispatcher::RaiseEvent(
        LifeEvents::REQUEST_REFILL_MAX_LIFE,
        LifeEvents::RequestRefillMaxLifeData({this, &RefillLifePopupLogic::OnRefillResult}));
}

void RefillLifePopupLogic::OnWatchAdvertisement() {
    KYV::PushAnalyticEvent(kyv::ClickButton("refill_lives_ads"));
    EventDispatcher::RaiseEvent(
        LifeEvents::REQUEST_ADD_LIFE_RA,
        LifeEvents::RequestAddLifeDataRA({this, &RefillLifePopupLogic::OnAdvertisementResult}));
}

// The unpaid case closes the popup before asking for the shop tab, so the close reaction runs
// before the home screen is told to switch.
void RefillLifePopupLogic::OnRefillResult(bool paid) {
    if (paid) {
        PlaySuccess();
        KYV::PushAnalyticEvent(kyv::CoinSpend("homescreen_refill_life"));
        return;
    }
    Close();
    EventDispatcher::RaiseEvent(EventList::UI::SHOW_SCREEN_HOME_TAB,
                                EventList::UI::ShowScreenTabData(kShopTab));
}

void RefillLifePopupLogic::OnAdvertisementResult(bool watched) {
    // Unlike an unpaid currency refill, an unwatched advertisement leaves the popup open and its
    // state as it was.
    if (!watched) {
        return;
    }
    PlaySuccess();
    KYV::PushAnalyticEvent(kyv::SRAPosition("refill_life"));
}

void RefillLifePopupLogic::PlaySuccess() {
    // The synchronous life update of the refill has already set the buttons.
    view_.buttonsInteractable = canRefillLife_;
    // The animation runs to the count and cap kept by the last UpdateProgress, so that update has
    // to come before this call.
    if (reactions_.playSuccess) {
        reactions_.playSuccess(currentLife_, maxLife_);
    }
}

}  // namespace kyv
