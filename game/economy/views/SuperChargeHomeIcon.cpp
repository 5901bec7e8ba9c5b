/*
 * Shows or hides a home-screen button in response to two energy events. Initialisation hooks up
 * the button and registers both listeners once; after that, the charge event decides visibility
 * from its flags and resets the label, while the timer event replaces the label with the time left
 * as super charge runs. Both go through SetActive, which relies on isShowing_ matching the
 * object's real state.
 */
#include "game/economy/views/SuperChargeHomeIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/popups/PopupSuperCharge.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

using ChargeData = EventList::Energy::SuperChargeUpdateData;
using TimerData = EventList::Energy::SuperChargeTimerUpdateData;

void SuperChargeHomeIcon::ForceInitAwake(const std::any& /*data*/) {
    if (initialised_) {
        return;
    }
    initialised_ = true;
    BaseUIBehaviour::SetBtnListener(btn.Get(), [] {
        if (UIModule* ui = UI()) {
            ui->ShowPopup<PopupSuperCharge>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
        }
    });
    // Must come before any SetActive call: if the object starts active while the flag is still
    // false, a request to hide it would look like no change and be dropped.
    isShowing_ = gameObject().activeSelf();
    EventDispatcher::RegisterListener<TimerData>(this,
                                                 EventList::Energy::ON_SUPER_CHARGE_TIMER_UPDATED,
                                                 {this, &SuperChargeHomeIcon::OnTimerUpdated});
    EventDispatcher::RegisterListener<ChargeData>(
        this, EventList::Energy::ON_SUPER_CHARGE_UPDATED,
        {this, &SuperChargeHomeIcon::OnSuperChargeUpdated});
}

void SuperChargeHomeIcon::SetActive(bool state) {
    if (state == isShowing_) {
        return;
    }
    isShowing_ = state;
    BaseMono::SetActive(state);
}

void SuperChargeHomeIcon::OnSuperChargeUpdated(const ChargeData& data) {
    SetActive(data.enableSuperCharge && data.isUnlock && !data.isInfiniteSuperCharge);
    if (eng::Text* text = btnTxt.Get()) {
        text->SetText(Name);
    }
}

void SuperChargeHomeIcon::OnTimerUpdated(const TimerData& data) {
    // An infinite charge has no countdown to show, so the button is hidden and its label left
    // alone.
    if (data.isInfiniteSuperCharge) {
        SetActive(false);
        return;
    }
    if (eng::Text* text = btnTxt.Get()) {
        text->SetText(data.isSuperCharge ? TimeUtils::FormatTimeSpanWithDays(data.remainingTime)
                                         : std::string(Name));
    }
    SetActive(true);
}

}  // namespace kyv
