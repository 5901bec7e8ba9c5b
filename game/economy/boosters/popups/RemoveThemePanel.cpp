/*
 * Handles the removal question for theme boxes, in a paid and a free form chosen at each showing
 * by the trash-bin upgrade. The paid form checks and takes the gems, then joins the same confirm
 * step the free form uses. A cooldown is followed by a callback registered through time events,
 * which updates the text and gives the gem button back at the end. The registration is bound to
 * this panel, so it is dropped on dismissal and on destruction.
 */
#include "game/economy/boosters/popups/RemoveThemePanel.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/popups/PopupConfirmDelete.h"
#include "game/economy/boosters/trashbin/IItemDragHandler.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "game/economy/currency/CurrencyModule.h"

namespace kyv {
namespace {

using TimeEvents = EventList::Time;

void ShowObject(const eng::WeakRef<eng::Button>& button, bool shown) {
    if (eng::Button* b = button.Get()) {
        b->gameObject().SetActive(shown);
    }
}

bool IsTrashUpgrade() {
    // With no trash-bin module the panel takes its paid form.
    const auto* trash = ModuleProvider::Get<TrashBinModule>();
    return trash != nullptr && trash->Save()->isTrashUpgrade;
}

}  // namespace

void RemoveThemePanel::WireButtons() {
    SetBtnListener(btnGem.Get(), [this] { OnGemClick(); });
    SetBtnListener(btnConfirm.Get(), [this] { OnConfirmClick(); });
    SetBtnListener(btnNo.Get(), [this] { OnNoClick(); });
    SetBtnListener(btnClose.Get(), [this] { OnCloseClick(); });
}

void RemoveThemePanel::BeforeShow(IItemDragHandler* handler) {
    _handler = handler;
    // The price is read once here and used for both the text and the charge, so the player pays
    // what was shown.
    _price = handler != nullptr ? handler->RemovePrice() : 0;
    if (eng::Image* image = imgTheme.Get();
        image != nullptr && handler != nullptr && handler->ThemeIcon()) {
        image->SetSprite(handler->ThemeIcon());
    }
    if (eng::Text* text = txtPrice.Get()) {
        text->SetText(fmt::format("<sprite=0> {0}", _price));
    }
    const bool upgraded = IsTrashUpgrade();
    // The gem button and the confirm and no pair exclude each other; the close button is left
    // alone, as it works in both forms.
    ShowObject(btnGem, !upgraded);
    ShowObject(btnConfirm, upgraded);
    ShowObject(btnNo, upgraded);
    // Comes last because it also sets whether the gem button can be pressed, depending on the
    // cooldown.
    RegisterRemoveThemeCountdown(upgraded);
}

void RemoveThemePanel::OnGemClick() {
    auto* wallet = ModuleProvider::Get<CurrencyModule>();
    // A balance equal to the price is enough: at a price of 50, 50 gems go on and 49 lead to the
    // tab. A missing wallet counts as too few.
    if (wallet == nullptr || wallet->GetCurrency(CurrencyTypes::Gem) < _price) {
        EventDispatcher::RaiseEvent(EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                    EventList::UI::ShowScreenTabData(2));
        // Returns the box and dismisses the popup, so it doesn't stay over the opened tab.
        // OnNoClick is used rather than OnCloseClick, so no upgrade offer follows.
        OnNoClick();
        return;
    }
    EventDispatcher::RaiseEvent(
        EventList::Currency::CONSUME_CURRENCY,
        EventList::Currency::ConsumeCurrencyData(
            CurrencyPair{CurrencyTypes::Gem, _price, "remove_theme_box"}, {}));
    // The gems are requested before the box is removed; from here the paid and free removals are
    // the same.
    OnConfirmClick();
}

void RemoveThemePanel::OnConfirmClick() {
    if (_handler != nullptr) {
        _handler->RemoveItem();
    }
    if (_parent != nullptr) {
        _parent->SafeDismiss();
    }
    // The module is told of each confirmed removal, paid or free, even when there was no handler
    // or parent.
    if (auto* trash = ModuleProvider::Get<TrashBinModule>()) {
        trash->OnRemoveThemeBox();
    }
}

void RemoveThemePanel::OnNoClick() {
    if (_handler != nullptr) {
        _handler->ReturnItem();
    }
    if (_parent != nullptr) {
        _parent->SafeDismiss();
    }
}

void RemoveThemePanel::OnCloseClick() {
    const auto* trash = ModuleProvider::Get<TrashBinModule>();
    // Only an infinite upgrade rules the offer out; a player with a timed one still gets it.
    const bool infinite = trash != nullptr && trash->IsInfiniteTrashUpgrade();
    if (_parent != nullptr && PopupConfirmDelete::HasTrashBinUpgradeFeature() && !infinite) {
        // The mark has to be set before OnNoClick, whose dismissal leads to the popup's
        // AfterDismiss, where the mark is read.
        _parent->MarkShowUpgradeOffer();
    }
    OnNoClick();
}

void RemoveThemePanel::RegisterRemoveThemeCountdown(bool isTrashBinUpgraded) {
    // Drops any earlier registration first, since this runs at each showing and again on return to
    // the app; otherwise the callback could be registered twice.
    UnregisterRemoveThemeCountdown();
    const auto* trash = ModuleProvider::Get<TrashBinModule>();
    const TimeSpan remaining =
        trash != nullptr ? trash->GetRemoveThemeBoxRemainingTime() : TimeSpan::Zero();
    // The upgrade lifts the cooldown, so an upgraded player gets the normal look even with time
    // remaining. Without the module the remaining time is zero, which also gives the normal look.
    if (!isTrashBinUpgraded && remaining > TimeSpan::Zero()) {
        EventDispatcher::RaiseEvent(
            TimeEvents::REGISTER_UPDATE_COUNTDOWN,
            TimeEvents::RegisterUpdateCountdownData(RemoveThemeCountdown(), remaining));
        ToggleUIElement(true);
        if (eng::Text* text = countDownTxt.Get()) {
            // Writes the time now, so the box doesn't show an old text until the first callback.
            text->SetText(TimeUtils::FormatTimeSpan(remaining, TimeFormat::HoursMinutesSeconds));
        }
        return;
    }
    ToggleUIElement(false);
}

void RemoveThemePanel::UnregisterRemoveThemeCountdown() {
    // RemoveThemeCountdown builds a new callback at each call; it names the same object and method
    // as the registered one, which is how the two are paired.
    EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
                                TimeEvents::UnregisterUpdateCountdownData(RemoveThemeCountdown()));
}

bool RemoveThemePanel::IsCooldownLook() const {
    return _isCooldown;
}

void RemoveThemePanel::ToggleUIElement(bool isCooldown) {
    _isCooldown = isCooldown;
    if (eng::GameObject* box = timeBox.Get()) {
        box->SetActive(isCooldown);
    }
    if (eng::Button* gem = btnGem.Get()) {
        // The button stays visible but can't be pressed, and this is what holds back a paid
        // removal during the cooldown.
        gem->SetInteractable(!isCooldown);
    }
}

void RemoveThemePanel::OnRemoveThemeCountdown(TimeSpan remaining, bool done) {
    if (eng::Text* text = countDownTxt.Get()) {
        text->SetText(TimeUtils::FormatTimeSpan(remaining, TimeFormat::HoursMinutesSeconds));
    }
    // The last call still writes its time, then hides the box and enables the gem button without
    // the popup being reopened.
    if (done) {
        ToggleUIElement(false);
    }
}

void RemoveThemePanel::OnApplicationPause(bool paused) {
    BaseUIBehaviour::OnApplicationPause(paused);
    // On return to the app the remaining time is asked of the module again and the countdown
    // restarted from it. A hidden panel is skipped, or it would start a countdown nobody sees.
    if (!paused && gameObject().activeInHierarchy()) {
        RegisterRemoveThemeCountdown(IsTrashUpgrade());
    }
}

void RemoveThemePanel::OnDestroy() {
    // Needed even though the popup unregisters on dismissal: the panel may be destroyed while
    // still shown, and the callback would then point at a dead object.
    UnregisterRemoveThemeCountdown();
    BaseUIBehaviour::OnDestroy();
}

}  // namespace kyv
