/*
 * Wires up the buttons of the settings popup and of its in-game variant. A click leaves this code
 * either as a call to a controller looked up by role at that moment or as an event on the
 * dispatcher, so the popup keeps no service pointers of its own. The withdraw button is
 * re-evaluated on each show and after each click on it. The in-game variant adds shortcuts to two
 * further popups and brackets its time on screen with a pause and a resume event.
 */
#include "game/ui/popups/settings/PopupSettings.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/IAPEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"
#include "game/services/consent/IConsentSettings.h"
#include "game/services/support/ISupportServices.h"
#include "game/ui/navigation/UIModule.h"

namespace kyv {

void PopupSettings::AddListeners() {
    BasePopupUI::AddListeners();
    SetBtnListener(btnService.Get(), [this] { OnClickService(); });
    SetBtnListener(btnRestore.Get(), [this] { OnClickRestore(); });
    SetBtnListener(btnPrivacy.Get(), [this] { OnClickPrivacy(); });
    SetBtnListener(btnWithdrawConsent.Get(), [this] { OnClickWithdrawConsent(); });
}

void PopupSettings::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    RefreshConsentButton();
}

void PopupSettings::RefreshConsentButton() {
    eng::Button* button = btnWithdrawConsent.Get();
    if (button == nullptr) {
        return;
    }
    // A missing consent service hides the button too, as a click would then have nothing to
    // withdraw.
    auto* consent = KYV::Controllers::FindByRole<KYV::IConsentSettings>();
    button->gameObject().SetActive(consent != nullptr && consent->HasStoredConsent());
}

void PopupSettings::OnClickWithdrawConsent() {
    if (auto* consent = KYV::Controllers::FindByRole<KYV::IConsentSettings>()) {
        consent->WithdrawConsent();
    }
    // Asks the service again rather than hiding the button outright, so the button stays if
    // consent is still stored.
    RefreshConsentButton();
}

void PopupSettings::OnClickService() {
    if (KYV::ISupportServices* services = KYV::FindSupportServices()) {
        services->SendEmail("", "");
    }
}

void PopupSettings::OnClickRestore() {
    EventDispatcher::RaiseEvent(this, EventList::IAP::RESTORE_PURCHASE);
    KYV::PushAnalyticEvent(kyv::ClickButton("restore_purchase"));
}

void PopupSettings::OnClickPrivacy() {
    if (KYV::ISupportServices* services = KYV::FindSupportServices()) {
        services->OpenPrivacyPolicyURL();
    }
}

void PopupSettingsIngame::AddListeners() {
    PopupSettings::AddListeners();
    // The download and gift-code popups live above the UI library: they are addressed by
    // their class names.
    auto showByName = [](const char* name) {
        // The pointer is captured, not the text, so `name` has to outlive the button; the string
        // literals passed below do.
        return [name] {
            if (auto* ui = ModuleProvider::Get<UIModule>()) {
                // The void type index stands for no popup class, which leaves the name as the key
                // for ResolvePopupType.
                const ScreenType byName{std::type_index(typeid(void)), name};
                ui->ShowPopup(ui->ResolvePopupType(byName), true, ShowActions::PauseCurrent, {},
                              ScreenGroupTypes::Base);
            }
        };
    };
    SetBtnListener(btnDownload.Get(), showByName("_KYV.PopupDownloadContent"));
    SetBtnListener(btnGiftcode.Get(), showByName("_KYV.PopupGiftcode"));
}

void PopupSettingsIngame::BeforeShow(const std::any& data) {
    PopupSettings::BeforeShow(data);
    // Paired with the resume event in AfterDismiss; an override that skips either one would leave
    // the two unbalanced.
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::PAUSE_GAME);
}

void PopupSettingsIngame::AfterDismiss() {
    PopupSettings::AfterDismiss();
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::RESUME_GAME);
}

}  // namespace kyv
