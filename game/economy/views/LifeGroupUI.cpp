/*
 * Draws the lives counter from the life update event, which carries the count, the cap, the
 * infinite state and the waiting times. OnLifeUpdated compares each update with the fields kept
 * from the last one and touches the infinite mark and add button only on a change. Infinite lives
 * take precedence over the count in every widget.
 */
#include "game/economy/views/LifeGroupUI.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeFormat.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/popups/PopupRefillLife.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

using LifeData = EventList::Life::LifeUpdatedData;

void LifeGroupUI::InitAwake() {
    SetBtnListener(btnAdd.Get(), [this] { OnAddLife(); });
}

void LifeGroupUI::AddListeners() {
    ForceInitAwake({});
}

// Reached from the early wake and from AddListeners; the flag keeps it to one registration.
void LifeGroupUI::ForceInitAwake(const std::any& /*data*/) {
    if (listening_) {
        return;
    }
    listening_ = true;
    EventDispatcher::RegisterListener<LifeData>(this, EventList::Life::LIFE_UPDATED,
                                                {this, &LifeGroupUI::OnLifeUpdated});
}

void LifeGroupUI::OnAddLife() {
    if (UIModule* ui = UI()) {
        ui->ShowPopup<PopupRefillLife>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
    // Pushed for every click, even when there is no UI module to open the popup.
    KYV::PushAnalyticEvent(kyv::ClickButton("life_bar"));
}

void LifeGroupUI::OnLifeUpdated(const LifeData& data) {
    // isInfinite_ starts false, so without the first-update test a player with finite lives would
    // never have the infinite mark switched off at the start.
    if (!handledUpdate_ || data.isInfinite != isInfinite_) {
        if (eng::GameObject* infinite = iconInfinite.Get()) {
            infinite->SetActive(data.isInfinite);
        }
        if (eng::Text* number = txtCurrentLife.Get()) {
            number->gameObject().SetActive(!data.isInfinite);
        }
    }
    // The text is kept current even while its object is hidden, so the right number appears as
    // soon as infinite lives end.
    if (data.currentLife != currentLife_) {
        currentLife_ = data.currentLife;
        if (eng::Text* number = txtCurrentLife.Get()) {
            number->SetText(std::to_string(data.currentLife));
        }
    }
    const bool belowCap = data.currentLife < data.maxLife;
    if (eng::Text* countdown = textCountdown.Get()) {
        // Tested before the cap: at 3 of 5 lives with infinite time left, the label counts down
        // the infinite time, not the wait for the next life. At 5 of 5 without it, the label reads
        // "FULL".
        if (data.isInfinite) {
            countdown->SetText(
                TimeUtils::FormatTimeSpan(data.infiniteRemainingTime, TimeFormat::MinutesSeconds));
        } else if (belowCap) {
            countdown->SetText(
                TimeUtils::FormatTimeSpan(data.timeToNextLife, TimeFormat::MinutesSeconds));
        } else {
            countdown->SetText("FULL");
        }
    }
    // At 3 of 5 lives this is true, but turns false while lives are infinite.
    const bool canAdd = belowCap && !data.isInfinite;
    if (screenGroupType == ScreenGroupTypes::Home && (!handledUpdate_ || canAdd != canAddLife_)) {
        if (eng::Button* button = btnAdd.Get()) {
            button->SetInteractable(canAdd);
        }
        if (eng::GameObject* plus = iconAdd.Get()) {
            plus->SetActive(canAdd);
        }
    }
    // Stored last, because the tests above need the previous update's values.
    handledUpdate_ = true;
    canAddLife_ = canAdd;
    isInfinite_ = data.isInfinite;
}

}  // namespace kyv
