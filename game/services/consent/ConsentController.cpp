/*
 * Holds back the start of the game until consent is settled, then runs the callback it was given.
 * StartGetConsent shows the spinner and starts the check; the answer comes to OnConsentState,
 * which finishes or shows the panel, and Update shows the panel when the time runs out. The
 * checking flag decides between answer and time-out: whichever comes first clears it and the other
 * is ignored. Every way out passes through Finish, and a callback still held means the game is
 * still waiting.
 */
#include "game/services/consent/ConsentController.h"

#include "engine/app/Time.h"
#include "engine/app/UrlOpener.h"
#include "engine/log/Log.h"
#include "game/core/config/Settings.h"
#include "game/core/host/Controllers.h"
#include "game/services/ServicesConfig.h"
#include "game/services/ServicesController.h"
#include "game/services/consent/AdConsentModule.h"
#include "game/services/hub/PrivacyAddress.h"
#include "game/services/placeholders/LocalConsentDialogSdk.h"

namespace KYV {
namespace {

void SetShown(const eng::WeakRef<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

}  // namespace

void ConsentController::StartGetConsent(const ServicesConfig* config,
                                        std::function<void()> onGetDone) {
    onGetDone_ = std::move(onGetDone);
    // The spinner while consent is looked up.
    SetShown(canvasConsent, true);
    SetShown(loadingObj, true);
    SetShown(panelConsent, false);
    // A missing config or a value of 0 or less leaves the time-out as it was, 10 seconds at first.
    if (config != nullptr && config->consentCheckTimeout > 0.0f) {
        checkTimeout_ = config->consentCheckTimeout;
    }
    // The device's consent service over the mediation SDK's consent notice.
    if (!m_ConsentService) {
        auto* hub = Controllers::Get<ServicesController>();
        if (hub == nullptr) {
            eng::Log::Error("Consent cannot be looked up without the services hub: the panel asks");
            ShowPanel();
            return;
        }
        if (!dialogSdk) {
            dialogSdk = std::make_shared<LocalConsentDialogSdk>();
        }
        // The module keeps the SDK by reference, so dialogSdk has to stay held here for as long as
        // the module is used.
        auto module = std::make_shared<AdConsentModule>(hub->DataNormal(), *dialogSdk);
        if (config != nullptr && config->MediationConfig) {
            module->m_MediationConfig = config->MediationConfig;
        }
        m_ConsentService = std::move(module);
    }
    // The check, bounded by the time-out that Update watches.
    checking_ = true;
    checkStartedAt_ = eng::Time::realtimeSinceStartup();
    eng::WeakRef<ConsentController> self(this);
    // The flag and start time are set first because stored consent is answered inside this call,
    // and OnConsentState drops an answer that comes while no check runs. The weak reference covers
    // an answer that comes after this component is gone.
    m_ConsentService->CheckConsent([self](bool present) {
        if (ConsentController* controller = self.Get()) {
            controller->OnConsentState(present);
        }
    });
}

void ConsentController::OnConsentState(bool present) {
    if (!checking_) {
        return;  // answered after the time-out: the panel already asks
    }
    checking_ = false;
    if (present) {
        m_ConsentService->SetAcceptConsent();
        Finish();
        return;
    }
    ShowPanel();
}

void ConsentController::ShowPanel() {
    SetShown(panelConsent, true);
    SetShown(loadingObj, false);
    if (eng::Button* url = btnConsentURL.Get()) {
        url->onClick().SetListener([] { OpenPrivacyPage(); });
    }
    if (eng::Button* accept = btnAccept.Get()) {
        eng::WeakRef<ConsentController> self(this);
        accept->onClick().SetListener([self] {
            if (ConsentController* controller = self.Get()) {
                controller->Accept();
            }
        });
    }
}

void ConsentController::Accept() {
    // Ignores a second press after Finish, and a press while the look-up still runs.
    if (!onGetDone_ || checking_) {
        return;
    }
    // There is no service when the hub was missing at the start; the game then goes on with
    // nothing stored.
    if (m_ConsentService) {
        m_ConsentService->SetAcceptConsent();
    }
    Finish();
}

void ConsentController::Finish() {
    SetShown(canvasConsent, false);
    accepted_ = true;
    // Called once: the callback is taken before it runs.
    std::function<void()> done = std::move(onGetDone_);
    // Cleared before the call, so the callback already sees IsWaiting false and IsAccepted true.
    onGetDone_ = nullptr;
    if (done) {
        done();
    }
}

bool ConsentController::IsPanelShown() const {
    const eng::GameObject* panel = panelConsent.Get();
    // Finish hides the canvas but leaves the panel's own flag set, hence the IsWaiting test.
    return panel != nullptr && panel->activeSelf() && IsWaiting();
}

void ConsentController::OpenPrivacyPage() {
    const std::string address = kyv::Settings::GetString(PRIVACY_SETTING);
    if (!IsOpenablePrivacyAddress(address)) {
        eng::Log::Error("The consent panel's privacy page is not an https address: not opened");
        return;
    }
    eng::OpenUrl(address);
}

void ConsentController::Update() {
    if (checking_ && eng::Time::realtimeSinceStartup() - checkStartedAt_ >= checkTimeout_) {
        // Cleared before the cancel, so an answer arriving from here on is dropped. A check begun
        // at 3.0 s with a 10 s limit ends on the first frame at or after 13.0 s.
        checking_ = false;
        m_ConsentService->CancelCheck();
        eng::Log::ErrorF("Consent check did not answer in {} s: the panel asks", checkTimeout_);
        ShowPanel();
    }
}

// The service is shared and may outlive this component, so a pending check is given up here.
void ConsentController::OnDestroy() {
    if (m_ConsentService) {
        m_ConsentService->CancelCheck();
    }
}

}  // namespace KYV
