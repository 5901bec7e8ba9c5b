/*
 * Opens and closes the offer popups in answer to the shop, the offer views and the loading popup.
 * A PopupTimedOffer closes when its offer view reports a success or the end of the offer. A
 * PopupStartupPack listens for the loading popup's close, asks its subclass whether to show, and
 * closes on the next successful purchase. PopupSuperPack also carries a box from BeforeShow to
 * AfterDismiss, where it raises an event at the position of that box.
 */
#include "game/shop/offers/OfferPopups.h"

#include "engine/scene/GameObject.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/shop/iap/IAPModule.h"
#include "game/shop/offers/IAPOfferUI.h"
#include "game/sticker/tab/IStickerThemeBox.h"
#include "game/ui/anim/IntroSkeleton.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void PopupTimedOffer::ForceInitAwake(const std::any& /*data*/) {
    IAPOfferUI* offer = iapOfferUI.Get();
    if (offer == nullptr) {
        return;
    }
    const eng::WeakRef<PopupTimedOffer> self(this);
    // One weak callback serves both events, so whichever comes first closes the popup, and neither
    // touches a popup that is destroyed.
    auto dismiss = [self] {
        if (PopupTimedOffer* popup = self.Get()) {
            popup->SafeDismiss();
        }
    };
    successToken_ = offer->RegisterOnSuccess(dismiss);
    endToken_ = offer->RegisterOfferEndAction(dismiss);
}

void PopupTimedOffer::RemoveListeners() {
    if (IAPOfferUI* offer = iapOfferUI.Get()) {
        offer->UnregisterOnSuccess(successToken_);
        offer->UnregisterOfferEndAction(endToken_);
    }
    BasePopupUI::RemoveListeners();
}

void PopupTimedOffer::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    PlayPopupIntro(titleSkeleton.Get(), decorSkeleton, "start", "start", "idle");
}

void PopupSuperPack::BeforeShow(const std::any& data) {
    eng::Component* box = nullptr;
    // any_cast matches only the exact type stored, so a box passed as IStickerThemeBox* is not
    // found as eng::Component*, and each type needs its own try.
    if (const auto* sticker = std::any_cast<IStickerThemeBox*>(&data)) {
        box = dynamic_cast<eng::Component*>(*sticker);
    } else if (const auto* component = std::any_cast<eng::Component*>(&data)) {
        box = *component;
    }
    // Set even when no box was given, so that a box left from an earlier show is not used again.
    completedBox = eng::WeakRef<eng::Component>(box);
    PopupTimedOffer::BeforeShow(data);
}

void PopupSuperPack::AfterDismiss() {
    PopupTimedOffer::AfterDismiss();
    eng::Component* box = completedBox.Get();
    // No event is raised when the popup opened without a box, or when the box was destroyed in the
    // meantime.
    if (box == nullptr) {
        return;
    }
    // Cleared before the event goes out, so one show raises it at most once.
    completedBox = {};
    const auto* sticker = dynamic_cast<const IStickerThemeBox*>(box);
    const eng::Vec3 where =
        sticker != nullptr ? sticker->StickerBoxWorldPosition() : box->transform().position();
    EventDispatcher::RaiseEvent(
        this, EventList::SpawnSpecialItem::CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME,
        EventList::SpawnSpecialItem::ItemPositionData(where));
}

void PopupStartupPack::ForceInitAwake(const std::any& /*data*/) {
    // Registered here and not in BeforeShow, because this event is what opens the popup.
    EventDispatcher::RegisterListener(this, EventList::UI::ON_POPUP_LOADING_CLOSE,
                                      {this, &PopupStartupPack::OnLoadingClose});
}

void PopupStartupPack::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, EventList::UI::ON_POPUP_LOADING_CLOSE,
                                        {this, &PopupStartupPack::OnLoadingClose});
    // AfterDismiss normally removes this listener; this covers a popup that is torn down while
    // still open.
    EventDispatcher::UnregisterListener(this, EventList::IAP::ON_BUY_SUCCESS,
                                        {this, &PopupStartupPack::OnBuySuccess});
    BasePopupUI::RemoveListeners();
}

void PopupStartupPack::OnLoadingClose() {
    if (!ShouldShowAtLoadingClose()) {
        return;
    }
    if (UIModule* ui = UI()) {
        ui->ShowPopup(Type(), true, ShowActions::PauseCurrent, {}, ScreenGroupTypes::Base, true);
    }
}

void PopupStartupPack::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    // Listening twice would close it twice for one grant.
    EventDispatcher::UnregisterListener(this, EventList::IAP::ON_BUY_SUCCESS,
                                        {this, &PopupStartupPack::OnBuySuccess});
    EventDispatcher::RegisterListener(this, EventList::IAP::ON_BUY_SUCCESS,
                                      {this, &PopupStartupPack::OnBuySuccess});
    PlayPopupIntro(titleSkeleton.Get(), decorSkeleton, animTitle, animDecor, "");
}

void PopupStartupPack::AfterDismiss() {
    BasePopupUI::AfterDismiss();
    // A closed popup must not react to purchases made elsewhere, so it listens only while it is
    // shown.
    EventDispatcher::UnregisterListener(this, EventList::IAP::ON_BUY_SUCCESS,
                                        {this, &PopupStartupPack::OnBuySuccess});
}

void PopupStartupPack::OnBuySuccess() {
    SafeDismiss();
}

bool PopupWelcomeOffer::ShouldShowAtLoadingClose() {
    const auto* wallet = ModuleProvider::Get<CurrencyModule>();
    const auto* shop = ModuleProvider::Get<IAPModule>();
    // The flag is set before any check, so only the first loading close can show this offer. If
    // energy and gems are high then, the offer stays away at the next close even when they have
    // run low.
    const bool wasShown = hasShowedThisSession;
    hasShowedThisSession = true;
    if (wallet == nullptr || shop == nullptr) {
        return false;
    }
    // Either one below its limit is enough.
    const bool isLow = wallet->GetCurrency(CurrencyTypes::Energy) < kLowEnergy ||
                       wallet->GetCurrency(CurrencyTypes::Gem) < kLowGems;
    return isLow && !shop->HasBoughtStarterPacks() && !wasShown;
}

bool PopupUltimateBundle::ShouldShowAtLoadingClose() {
    const auto* shop = ModuleProvider::Get<IAPModule>();
    // Unlike the welcome offer, a refusal here leaves the flag alone, so the bundle can still show
    // at a later close once a starter pack is bought. The two ask opposite things of
    // HasBoughtStarterPacks, so for the same shop state at most one of them agrees to show.
    if (shop == nullptr || !shop->HasBoughtStarterPacks() || hasShowedThisSession) {
        return false;
    }
    hasShowedThisSession = true;
    return true;
}

}  // namespace kyv
