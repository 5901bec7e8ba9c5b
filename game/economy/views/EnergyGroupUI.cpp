/*
 * Turns energy and super-charge events into changes of the bar's number, countdown, icon and add
 * button. ForceInitAwake and AddListeners lead to the same registration, so either may come first.
 * OnEnergyUpdated keeps the last number and cap state, both to skip unchanged widgets and to give
 * OnAddCurrency an answer when no energy module exists.
 */
#include "game/economy/views/EnergyGroupUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeFormat.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/economy/popups/PopupRefillEnergy.h"
#include "game/economy/views/FloatingText.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"

namespace kyv {

using EnergyData = EventList::Energy::EnergyUpdatedData;
using SuperChargeData = EventList::Energy::SuperChargeUpdateData;

// The flag lets the early wake and AddListeners both come here while each handler is registered
// once; a second registration could run the handlers twice per event.
void EnergyGroupUI::ForceInitAwake(const std::any& /*data*/) {
    if (listening_) {
        return;
    }
    listening_ = true;
    EventDispatcher::RegisterListener<EnergyData>(this, EventList::Energy::ENERGY_UPDATED,
                                                  {this, &EnergyGroupUI::OnEnergyUpdated});
    EventDispatcher::RegisterListener<SuperChargeData>(
        this, EventList::Energy::ON_SUPER_CHARGE_UPDATED,
        {this, &EnergyGroupUI::OnSuperChargeUpdated});
}

void EnergyGroupUI::AddListeners() {
    CurrencyGroupUI::AddListeners();
    ForceInitAwake({});
}

void EnergyGroupUI::OnSuperChargeUpdated(const SuperChargeData& data) {
    if (eng::Image* image = spriteIcon.Get()) {
        // Both flags must be set for the super-charge icon: an active charge with the feature
        // disabled still shows the normal one.
        image->SetSprite(data.enableSuperCharge && data.isSuperCharge ? superChargeIcon
                                                                      : normalIcon);
    }
}

void EnergyGroupUI::OnEnergyUpdated(const EnergyData& data) {
    // The field starts at -1, so a first update of 0 still writes its text. Later updates that
    // only move the countdown leave the number alone.
    if (data.currentEnergy != lastEnergy_) {
        lastEnergy_ = data.currentEnergy;
        if (eng::Text* text = txtCurrentEnergy.Get()) {
            text->SetText(std::to_string(data.currentEnergy));
        }
    }
    // With a cap of 5, an energy of 4 shows the countdown, while 5, or anything above it, counts
    // as full and shows "MAX".
    const bool canAdd = data.currentEnergy < data.maxEnergy;
    isFull_ = !canAdd;
    if (eng::Text* countdown = textCountdown.Get()) {
        countdown->SetText(
            canAdd ? TimeUtils::FormatTimeSpan(data.timeToNextEnergy, TimeFormat::MinutesSeconds)
                   : "MAX");
    }
    // The first update must apply even when nothing seems to change: lastCanAdd_ starts false, so
    // starting at the cap would otherwise leave the button and plus mark as they were built. Both
    // fields are written only after this test.
    if (screenGroupType == ScreenGroupTypes::Home && (!handledUpdate_ || canAdd != lastCanAdd_)) {
        if (eng::Button* button = btnAdd.Get()) {
            button->SetInteractable(canAdd);
        }
        if (eng::GameObject* plus = iconAdd.Get()) {
            plus->SetActive(canAdd);
        }
    }
    lastCanAdd_ = canAdd;
    handledUpdate_ = true;
}

void EnergyGroupUI::OnAddCurrency() {
    const auto* energy = ModuleProvider::Get<EnergyModule>();
    // The module's present state wins over the cached one. Without a module, the last update
    // decides, and before any update the bar counts as not full.
    const bool atCap = energy != nullptr ? energy->IsMaxEnergy() : isFull_;
    UIModule* ui = UI();
    if (atCap) {
        // At the cap a click gives only the floating message, and the return below skips both the
        // refill popup and the click event.
        if (ui != nullptr) {
            if (BasePopupController* layer = ui->GetPopupController(ScreenGroupTypes::Global)) {
                FloatingText::Show(layer->gameObject().transform(), kFullMessage,
                                   eng::Color::White(), {0.0f, 0.0f}, 64.0f);
            }
        }
        return;
    }
    if (ui != nullptr) {
        ui->ShowPopup<PopupRefillEnergy>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
    KYV::PushAnalyticEvent(kyv::ClickButton("energy_bar"));
}

void EnergyGroupUI::OnCurrencyChange(int changeValue) {
    ShowCurrencyChangeText(gameObject().transform(), changeValue, increaseColor, decreaseColor);
}

}  // namespace kyv
