/*
 * Shows the piggy bank's state on its home and in-game buttons and in its popups. The buttons and
 * popups register for UPDATE_PIGGY_BANK in ForceInitAwake and redraw from the event's data in
 * OnUpdate; RemoveListeners takes the same callback off again. A click on a button opens its popup
 * through the UIModule and is reported to analytics. The current step decides whether a popup
 * offers the tier's product, and a product card can change its product by unregistering the old
 * one first.
 */
#include "game/features/piggy/PiggyBankViews.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/features/piggy/PiggyBankModule.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/shop/catalogue/IAPProductData.h"
#include "game/ui/anim/IntroSkeleton.h"
#include "game/ui/anim/SkeletalWrapper.h"
#include "game/ui/animation/SimpleProgressBar.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {
namespace {

using PiggyEvents = EventList::PiggyBank;

// Without a module the value comes from a default-built config, which gives 9, so the icon still
// has a threshold.
int UnlockLevel() {
    auto* module = ModuleProvider::Get<PiggyBankModule>();
    return module != nullptr ? module->ThisConfig().unlockLevel
                             : PiggyBankModuleConfig{}.unlockLevel;
}

}  // namespace

void PiggyBankHomeIcon::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<PiggyEvents::UpdatePiggyBankData>(
        this, PiggyEvents::UPDATE_PIGGY_BANK, {this, &PiggyBankHomeIcon::OnUpdate});
}

void PiggyBankHomeIcon::RemoveListeners() {
    EventDispatcher::UnregisterListener<PiggyEvents::UpdatePiggyBankData>(
        this, PiggyEvents::UPDATE_PIGGY_BANK, {this, &PiggyBankHomeIcon::OnUpdate});
    BaseButtonHomeIconUI::RemoveListeners();
}

void PiggyBankHomeIcon::SetUnlockLevel() {
    _unlockLevel = UnlockLevel();
    BaseButtonHomeIconUI::SetUnlockLevel();
}

void PiggyBankHomeIcon::SetRevealLevel() {
    // The same value as the unlock level, so the two thresholds cannot drift apart.
    _revealLevel = UnlockLevel();
    BaseButtonHomeIconUI::SetRevealLevel();
}

void PiggyBankHomeIcon::OnUpdate(const PiggyEvents::UpdatePiggyBankData& data) {
    const int maxCoin = data.currentTierData != nullptr ? data.currentTierData->GetMaxCoin() : 0;
    if (SimpleProgressBar* bar = progressBar.Get()) {
        bar->SetProgress(data.currentCoin, maxCoin, false);
    }
    // Reaching the capacity exactly counts as full: with a capacity of 600, 600 coins show the
    // badge and label and 599 hide them.
    const bool isFull = data.currentCoin >= maxCoin;
    for (const auto* part : {&iconNoti, &txtFull}) {
        if (eng::GameObject* object = part->Get()) {
            object->SetActive(isFull);
        }
    }
}

void PiggyBankHomeIcon::OnBtnClick() {
    if (UIModule* ui = UI()) {
        ui->ShowPopup<PopupPiggyBank>(true, ShowActions::PauseCurrent, {}, ScreenGroupTypes::Base);
    }
    // Reported even when there is no UIModule and so no popup was opened.
    KYV::PushAnalyticEvent(kyv::ClickButton("piggy_bank"));
}

void PiggyBankIngameIcon::OnBtnClick() {
    if (UIModule* ui = UI()) {
        // Passes ShowActions::None where the home button passes PauseCurrent. The analytics name
        // is the same for both, so it does not tell their clicks apart.
        ui->ShowPopup<PopupPiggyBankIngame>(true, ShowActions::None, {}, ScreenGroupTypes::Base);
    }
    KYV::PushAnalyticEvent(kyv::ClickButton("piggy_bank"));
}

void PopupPiggyBank::InitAwake() {
    BasePopupUI::InitAwake();
    // The callback holds a weak reference, so a click that arrives after the popup is gone does
    // nothing.
    SetBtnListener(btnPlay.Get(), [self = eng::WeakRef<PopupPiggyBank>(this)] {
        if (PopupPiggyBank* popup = self.Get()) {
            popup->Close();
        }
    });
}

void PopupPiggyBank::ForceInitAwake(const std::any& /*data*/) {
    EventDispatcher::RegisterListener<PiggyEvents::UpdatePiggyBankData>(
        this, PiggyEvents::UPDATE_PIGGY_BANK, {this, &PopupPiggyBank::OnUpdate});
}

void PopupPiggyBank::RemoveListeners() {
    EventDispatcher::UnregisterListener<PiggyEvents::UpdatePiggyBankData>(
        this, PiggyEvents::UPDATE_PIGGY_BANK, {this, &PopupPiggyBank::OnUpdate});
    BasePopupUI::RemoveListeners();
}

void PopupPiggyBank::OnUpdate(const PiggyEvents::UpdatePiggyBankData& data) {
    const PiggyBankTierData* tier = data.currentTierData;
    // This return must stay ahead of the UpdateIAPDisplay call, which reads the tier without a
    // check of its own.
    if (tier == nullptr) {
        return;
    }
    if (eng::Text* coins = txtCurrentCoin.Get()) {
        coins->SetText(GetCoinString(data.currentCoin));
    }
    // Stops at the shorter of the two lists, so neither the labels nor the steps are read past
    // their end.
    for (std::size_t i = 0; i < txtStepTargetCoins.size() && i < tier->listCoinStep.size(); ++i) {
        if (eng::Text* text = txtStepTargetCoins[i].Get()) {
            text->SetText(std::to_string(tier->listCoinStep[i]));
        }
    }
    if (SimpleProgressBar* bar = progressBar.Get()) {
        bar->SetProgress(data.currentCoin, tier->GetMaxCoin(), false);
    }
    if (eng::Text* description = txtDescription.Get()) {
        if (auto* module = ModuleProvider::Get<PiggyBankModule>()) {
            description->SetText(
                module->ThisConfig().GetDescription(data.currentStep, tier->GetMaxStep()));
        }
    }
    if (eng::Text* text = txtTier.Get()) {
        text->SetText("Tier " + std::to_string(data.currentTier));
    }
    if (eng::GameObject* next = groupNextTier.Get()) {
        auto* module = ModuleProvider::Get<PiggyBankModule>();
        // Looks for a tier numbered one higher: with tiers 1 to 3, the group shows on tier 2 and
        // hides on tier 3.
        next->SetActive(module != nullptr &&
                        module->ThisConfig().GetTierData(data.currentTier + 1) != nullptr);
    }
    UpdateIAPDisplay(data);
}

void PopupPiggyBank::UpdateIAPDisplay(const PiggyEvents::UpdatePiggyBankData& data) {
    // Hiding all cards first keeps a previous tier's card from staying up beside the new one.
    for (const auto& entry : listIAPUIs) {
        if (IAPProductUI* view = entry.Get()) {
            view->gameObject().SetActive(false);
        }
    }
    // No step has been reached, so the cards stay hidden and the play button, which closes the
    // popup, takes their place.
    if (data.currentStep == 0) {
        if (eng::Button* play = btnPlay.Get()) {
            play->gameObject().SetActive(true);
        }
        return;
    }
    if (eng::Button* play = btnPlay.Get()) {
        play->gameObject().SetActive(false);
    }
    for (const auto& entry : listIAPUIs) {
        IAPProductUI* view = entry.Get();
        // Views that have no product yet are skipped. The match is by product id, so tiers that
        // share a product also share its card.
        if (view != nullptr && view->productData != nullptr &&
            view->productData->productId == data.currentTierData->iapProduct) {
            view->gameObject().SetActive(true);
        }
    }
}

// Runs from the base's OnUpdate, so the tier is not null here either. Step 0 repeats the hiding
// loop because the base version would also switch the play button on.
void PopupPiggyBankIngame::UpdateIAPDisplay(const PiggyEvents::UpdatePiggyBankData& data) {
    if (data.currentStep != 0) {
        PopupPiggyBank::UpdateIAPDisplay(data);
        return;
    }
    for (const auto& entry : listIAPUIs) {
        if (IAPProductUI* view = entry.Get()) {
            view->gameObject().SetActive(false);
        }
    }
}

void PopupPiggyBank::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    if (eng::RectTransform* container = currentCoinContainer.Get()) {
        // A pop-in left over from an earlier show would compete with the new one for the scale, so
        // it is stopped before the scale returns to 0.
        eng::KillTweens(*container);
        container->SetLocalScale({0, 0, 0});
        eng::ScaleTo(*container, 1.0f, 0.6f)
            .SetDelay(0.8f)
            .SetEase(eng::Ease::OutBack)
            .SetUpdate(true);
    }
    PlayPopupIntro(titleSkeleton.Get(), decorSkeleton, "start", "start", "loop");
}

void IAPPiggyBankUI::UpdateIAPData(const IAPProductData* data) {
    if (data == nullptr) {
        eng::Log::Error("IAPPiggyBankUI: UpdateIAPData - productData is null");
        return;
    }
    // The same product again is ignored, which avoids a needless unregister and register pair.
    if (data == productData) {
        return;
    }
    if (productData != nullptr) {
        // The call is not given a product, so it has to run before the assignment, while
        // productData still holds the old one.
        RaiseRegisterProduct(EventList::IAP::UNREGISTER_PRODUCT);
    }
    productData = data;
    RaiseRegisterProduct(EventList::IAP::REGISTER_PRODUCT);
}

}  // namespace kyv
