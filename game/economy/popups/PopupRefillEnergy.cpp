/*
 * Offers an energy refill for gems or for a rewarded advertisement. Each button raises a request
 * carrying a callback, and the popup acts on the result it gets there. A successful refill hides
 * the buttons, raises the currency-fly event and sets isRefill_; the refill itself is announced
 * only in AfterDismiss, which checks that flag. An unpaid gem refill asks for the shop tab
 * instead, and the popup is dismissed as well.
 */
#include "game/economy/popups/PopupRefillEnergy.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/economy/energy/EnergyModuleConfig.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/tabs/TabTypes.h"

namespace kyv {

void PopupRefillEnergy::InitAwake() {
    BasePopupUI::InitAwake();
    SetBtnListener(btnRefillGem.Get(), [this] { OnRefillGem(); });
    SetBtnListener(btnRefillRA.Get(), [this] { OnRefillRA(); });
}

void PopupRefillEnergy::BeforeShow(const std::any& /*data*/) {
    // Reset on each show, so a visit without a refill cannot announce one.
    isRefill_ = false;
    if (eng::Text* title = txtTitle.Get()) {
        const auto* energy = ModuleProvider::Get<EnergyModule>();
        // A missing energy module counts as out of energy. With the module, 0 energy picks the
        // out-of-energy title and 1 already picks the other.
        const bool out = energy == nullptr || energy->GetCurrentEnergy() <= 0;
        title->SetText(out ? kOutOfEnergyTitle : kMoreEnergyTitle);
    }
    // Clearing both skeletons first keeps an earlier show's animation from carrying over into this
    // one.
    for (SkeletalGraphicWrapper* skeleton : {titleSkeleton.Get(), decorSkeleton.Get()}) {
        if (skeleton != nullptr) {
            skeleton->ClearAnimation();
        }
    }
    if (SkeletalGraphicWrapper* skeleton = titleSkeleton.Get()) {
        skeleton->SetAnimation(animTitle, false);
    }
    if (SkeletalGraphicWrapper* skeleton = decorSkeleton.Get()) {
        skeleton->SetAnimation(animDecor, false);
    }
    // OnRefilled hides this group, so a popup that is shown again needs it switched back on.
    if (eng::GameObject* group = groupBtnRefills.Get()) {
        group->SetActive(true);
    }
    bool showAd = false;
    if (const auto game = Pool::Get<kyv::Game>(); game && game->enableRewardAdsEnergy) {
        showAd = true;
    } else {
        // A missing configuration leaves the advertisement button hidden.
        const auto config = std::dynamic_pointer_cast<EnergyModuleConfig>(
            ConfigProvider::Get(typeid(EnergyModuleConfig)));
        const auto* wallet = ModuleProvider::Get<CurrencyModule>();
        const int gems = wallet != nullptr ? wallet->GetCurrency(CurrencyTypes::Gem) : 0;
        // The advertisement is offered when the gems do not cover the refill: at a cost of 50, a
        // balance of 49 shows the button and 50 hides it. A missing wallet counts as 0 gems.
        showAd = config != nullptr && gems < config->maxEnergyRefillCost.value;
    }
    if (eng::Button* ad = btnRefillRA.Get()) {
        ad->gameObject().SetActive(showAd);
    }
}

void PopupRefillEnergy::OnRefillGem() {
    KYV::PushAnalyticEvent(kyv::ClickButton("refill_energy_gem"));
    EventDispatcher::RaiseEvent(
        this, EventList::Energy::REQUEST_REFILL_MAX_ENERGY,
        EventList::Energy::RequestRefillMaxEnergyData({this, &PopupRefillEnergy::OnGemResult}));
}

void PopupRefillEnergy::OnGemResult(bool paid) {
    if (paid) {
        OnRefilled();
    } else {
        EventDispatcher::RaiseEvent(
            this, EventList::UI::SHOW_SCREEN_INGAME_TAB,
            EventList::UI::ShowScreenTabData(static_cast<int>(IngameTabs::IAPShop)));
    }
    // Reached for both results, after OnRefilled has set isRefill_ or the shop tab was requested,
    // so AfterDismiss finds the flag in its final state.
    SafeDismiss();
}

void PopupRefillEnergy::OnRefillRA() {
    EventDispatcher::RaiseEvent(
        this, EventList::Energy::REQUEST_ADD_ENERGY_RA,
        EventList::Energy::RequestAddEnergyDataRA({this, &PopupRefillEnergy::OnAdResult}));
}

void PopupRefillEnergy::OnAdResult(bool watched) {
    // The popup stays open with its buttons, so the player can try again or pay with gems.
    if (!watched) {
        return;
    }
    OnRefilled();
    SafeDismiss();
}

void PopupRefillEnergy::OnRefilled() {
    // Both ways of refilling end here; hiding the buttons keeps another request from being made
    // while the popup closes.
    if (eng::GameObject* group = groupBtnRefills.Get()) {
        group->SetActive(false);
    }
    EventDispatcher::RaiseEvent(this, EventList::Currency::CURRENCY_FLY,
                                EventList::Currency::CurrencyFlyData(CurrencyTypes::Energy, 0));
    isRefill_ = true;
}

void PopupRefillEnergy::AfterDismiss() {
    if (isRefill_) {
        // Cleared before the event is raised, so each refill is announced once, even if a listener
        // causes another dismissal.
        isRefill_ = false;
        EventDispatcher::RaiseEvent(this, EventList::Energy::ON_REFILL_ENERGY);
    }
}

}  // namespace kyv
