/*
 * Shows a loading popup for a given time, then closes it and raises an event. The showing_ flag
 * guards both ends: a second ShowLoading or a repeated DismissLoading returns early.
 */
#include "game/ui/standin/StandInPopupLoading.h"

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"

namespace kyv {

void StandInPopupLoading::ShowLoading(float fillSeconds) {
    if (showing_) {
        return;
    }
    showing_ = true;
    gameObject().SetActive(true);
    StartCoroutine(FillThenDismiss(fillSeconds));
}

eng::Task<void> StandInPopupLoading::FillThenDismiss(float fillSeconds) {
    co_await eng::NextFrame();
    co_await eng::WaitForSeconds(fillSeconds);
    DismissLoading();
}

void StandInPopupLoading::DismissLoading() {
    if (!showing_) {
        return;
    }
    // Cleared before hideAction runs, so a DismissLoading call made inside that action returns at
    // once.
    showing_ = false;
    if (hideAction) {
        hideAction();
    }
    gameObject().SetActive(false);
    EventDispatcher::RaiseEvent(this, EventList::UI::ON_POPUP_LOADING_CLOSE);
}

}  // namespace kyv
