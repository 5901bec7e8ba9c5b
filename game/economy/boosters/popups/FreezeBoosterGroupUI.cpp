/*
 * Keeps the freeze booster's top bar in step with the booster through two dispatcher events. The
 * end of the loading screen decides from the feature flag whether the bar is on at all, and
 * booster updates choose which icons and labels show. The last state is remembered, so the objects
 * are switched only when it changes, while the countdown text is written on every timed update.
 * The add button leads to the shop popup unless the booster is infinite.
 */
#include "game/economy/boosters/popups/FreezeBoosterGroupUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/boosters/popups/PopupBuyFreezeBooster.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

using FreezeEvents = EventList::FreezeBooster;

// An empty or expired reference is skipped, so a bar built without one of its parts still updates
// the rest.
void Show(const eng::WeakRef<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

}  // namespace

void FreezeBoosterGroupUI::ForceInitAwake(const std::any& /*data*/) {
    // Unregistering before registering keeps one subscription per event when this runs again;
    // otherwise one raise would reach the handler twice.
    EventDispatcher::UnregisterListener<FreezeEvents::FreezeBoosterUpdateData>(
        this, FreezeEvents::ON_FREEZE_BOOSTER_UPDATED,
        {this, &FreezeBoosterGroupUI::OnFreezeBoosterUpdated});
    EventDispatcher::RegisterListener<FreezeEvents::FreezeBoosterUpdateData>(
        this, FreezeEvents::ON_FREEZE_BOOSTER_UPDATED,
        {this, &FreezeBoosterGroupUI::OnFreezeBoosterUpdated});
    EventDispatcher::UnregisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                        {this, &FreezeBoosterGroupUI::OnCloseLoadingScreen});
    EventDispatcher::RegisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                      {this, &FreezeBoosterGroupUI::OnCloseLoadingScreen});
    SetBtnListener(btnAdd.Get(), [this] { OnAddCurrency(); });
}

void FreezeBoosterGroupUI::OnDestroy() {
    // The handlers are bound to this object, so they must leave the dispatcher before it is gone.
    EventDispatcher::RemoveListenersOf(this);
    CurrencyGroupUI::OnDestroy();
}

FreezeBoosterModule* FreezeBoosterGroupUI::Module() {
    // Looked up on first use and again whenever the weak reference has emptied; the result can
    // still be null, so callers check it.
    if (_module.Get() == nullptr) {
        _module = eng::WeakRef<FreezeBoosterModule>(ModuleProvider::Get<FreezeBoosterModule>());
    }
    return _module.Get();
}

void FreezeBoosterGroupUI::OnCloseLoadingScreen() {
    const auto game = Pool::Get<kyv::Game>();
    // With no Game config the bar is hidden, the same as with the flag off.
    gameObject().SetActive(game != nullptr && game->enableFreezeBooster);
}

void FreezeBoosterGroupUI::OnFreezeBoosterUpdated(
    const FreezeEvents::FreezeBoosterUpdateData& data) {
    // Despite its name, _isFirstUpdate is false until an update has been handled. That lets the
    // first update through even when it says inactive and not infinite, which equals the fields'
    // initial values and would otherwise look like no change.
    if (!_isFirstUpdate || data.isActive != _isActive || data.isInfinite != _isInfinite) {
        Show(iconAdd, !data.isInfinite);
        Show(infiniteIcon, data.isInfinite);
        // A timed booster shows the countdown and "speed up"; an infinite one shows neither, just
        // its icon in place of the add icon; an inactive one shows "off".
        Show(countDownContainer, data.isActive && !data.isInfinite);
        Show(txtSpeedUp, data.isActive && !data.isInfinite);
        Show(txtOff, !data.isActive);
    }
    if (data.isActive && !data.isInfinite) {
        if (eng::Text* text = textCountdown.Get()) {
            FreezeBoosterModule* module = Module();
            // The module's own remaining time is preferred; the time carried by the event is used
            // when there is no module.
            text->SetText(TimeUtils::FormatTimeSpanHMOrMS(
                module != nullptr ? module->GetBoosterRemainingTime() : data.remainingTime));
        }
    }
    _isFirstUpdate = true;
    _isActive = data.isActive;
    _isInfinite = data.isInfinite;
}

void FreezeBoosterGroupUI::OnAddClick() {
    FreezeBoosterModule* module = Module();
    if (module != nullptr && module->IsInfinite()) {
        // Nothing is left to sell to an infinite booster, so the click ends here and isn't
        // reported to analytics either.
        return;
    }
    if (UIModule* ui = ModuleProvider::Get<UIModule>()) {
        ui->ShowPopup<PopupBuyFreezeBooster>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
    KYV::PushAnalyticEvent(kyv::ClickButton("freeze_bar"));
}

}  // namespace kyv
