/*
 * Runs the trash-bin offer's subscriptions for as long as it is shown. BeforeShow subscribes to
 * the purchase and upgrade-timer events, the timer event rewrites the time text, and a purchase
 * dismisses the popup. AfterDismiss ends both subscriptions, at once or, when an event is being
 * raised, after it.
 */
#include "game/economy/boosters/popups/PopupTrashBinUpgrade.h"

#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/utils/TimeUtils.h"

namespace kyv {

using TrashEvents = EventList::TrashBin;

void PopupTrashBinUpgrade::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    if (eng::Text* text = remainTimeTxt.Get()) {
        // A starting text that stands until the first timer event arrives, and stays if no upgrade
        // is running.
        text->SetText("00:00:00");
    }
    // Shown twice without a close between, the popup must not hear each event twice.
    RemoveOwnListeners();
    EventDispatcher::RegisterListener(this, EventList::IAP::ON_BUY_SUCCESS,
                                      {this, &PopupTrashBinUpgrade::OnBuySuccess});
    EventDispatcher::RegisterListener<TrashEvents::TrashUpgradeTimerUpdateData>(
        this, TrashEvents::ON_TRASH_UPGRADE_TIMER_UPDATED,
        {this, &PopupTrashBinUpgrade::UpdateTimer});
}

void PopupTrashBinUpgrade::AfterDismiss() {
    BasePopupUI::AfterDismiss();
    // A purchase closes the popup from inside the purchase event, so the removal waits
    // for that raise to end.
    if (EventDispatcher::IsRaising()) {
        // The weak reference covers the popup being destroyed before the deferred call runs.
        EventDispatcher::DeferSubscriptionChange([self = eng::WeakRef<PopupTrashBinUpgrade>(this)] {
            if (PopupTrashBinUpgrade* popup = self.Get()) {
                popup->RemoveOwnListeners();
            }
        });
        return;
    }
    RemoveOwnListeners();
}

void PopupTrashBinUpgrade::RemoveOwnListeners() {
    // Event and handler must match the registrations in BeforeShow, so a listener added there
    // needs its removal here. The first showing calls this with nothing registered yet.
    EventDispatcher::UnregisterListener(this, EventList::IAP::ON_BUY_SUCCESS,
                                        {this, &PopupTrashBinUpgrade::OnBuySuccess});
    EventDispatcher::UnregisterListener<TrashEvents::TrashUpgradeTimerUpdateData>(
        this, TrashEvents::ON_TRASH_UPGRADE_TIMER_UPDATED,
        {this, &PopupTrashBinUpgrade::UpdateTimer});
}

void PopupTrashBinUpgrade::UpdateTimer(const TrashEvents::TrashUpgradeTimerUpdateData& data) {
    if (eng::Text* text = remainTimeTxt.Get()) {
        // An infinite upgrade shows the word whatever remainingTime holds.
        text->SetText(data.isInfiniteTrashUpgrade
                          ? "Infinite"
                          : TimeUtils::FormatTimeSpanWithDays(data.remainingTime));
    }
}

void PopupTrashBinUpgrade::OnBuySuccess() {
    // The event carries no product here, so any purchase ends the offer. This runs inside the
    // raise, which is why AfterDismiss defers the removal.
    SafeDismiss();
}

}  // namespace kyv
