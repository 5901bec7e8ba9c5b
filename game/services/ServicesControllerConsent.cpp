// The services hub's consent road: the tracking step, the consent-form request and its
// answers, the wait for the form, the consent outcome handed to every service, and the
// withdrawal of consent from the settings.
#include <algorithm>
#include <cctype>

#include "engine/app/Time.h"
#include "engine/async/Waits.h"
#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "game/services/ServicesController.h"
#include "game/services/consent/AdConsentModule.h"
#include "game/services/hub/contracts/IConsentReceiver.h"
#include "game/services/placeholders/LocalConsentFormService.h"

namespace KYV {
namespace {

// Hands `outcome` to `service` when it takes consent; says whether it did.
template <typename Service>
bool HandConsent(const std::shared_ptr<Service>& service, const ConsentOutcome& outcome) {
    // The cast looks at the object behind the pointer, so one list can mix services that take
    // consent with others that don't. A service that was never built gives a null pointer, the
    // cast yields null, and the answer is false.
    if (auto* receiver = dynamic_cast<IConsentReceiver*>(service.get())) {
        receiver->ApplyConsent(outcome);
        return true;
    }
    return false;
}

}  // namespace

// Built on first use: a form service already in m_ConsentForm is kept, and the local one is made
// only when none is there. The reference stays good while the hub holds that service.
IConsentFormService& ServicesController::ConsentForm() {
    if (!m_ConsentForm) {
        m_ConsentForm = std::make_shared<LocalConsentFormService>(DataNormal());
    }
    return *m_ConsentForm;
}

// The request goes out before the first suspension. The coroutine may end while consent is still
// pending, because the wait for the form runs as a coroutine of its own.
eng::Task<void> ServicesController::RequestATT() {
    // Tracking counts as accepted on this platform.
    RequestCMP(true);
    co_await eng::NextFrame();
}

// A refused tracking step sends no form request and starts no wait: consent settles at once from
// the status the form service already holds.
void ServicesController::RequestCMP(bool isAcceptATT) {
    if (!isAcceptATT) {
        SettleConsent(false);
        return;
    }
    const std::string testId = DataNormal().GetString(CMP_DEVICE_HASHED_ID, "");
    eng::Log::Warning("CMP Test Id:" + testId);
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // A blank id leaves debugSettings unset, so the request goes out with no forced geography.
    if (!eng::IsBlank(testId)) {
        eng::Log::Warning("Enable CMP Test");
        parameters.debugSettings =
            ConsentRequestParameters::DebugSettings{DebugGeography::EEA, {testId}};
    }
    // Stays true from here until SettleConsent clears it, whichever way the wait ends.
    m_IsWaitingConsent = true;
    // The answer may come after the hub is gone, so the callback holds a weak reference and does
    // nothing when it is empty.
    eng::WeakRef<ServicesController> self(this);
    ConsentForm().RequestConsentInfoUpdate(parameters,
                                           [self](const std::optional<std::string>& error) {
                                               if (ServicesController* hub = self.Get()) {
                                                   hub->OnConsentInfoUpdated(error);
                                               }
                                           });
    // The wait starts once the request is out, so an answer given at once settles consent
    // within this wake-up and the services' start-up events join the start's replay.
    m_CheckConsentStatus = StartCoroutine(IE_WaitConsent());
}

// Settles nothing itself. An error or a missing form sets m_IsCMPDontShow, which IE_WaitConsent
// sees at its next check; an available form goes on to LoadForm.
void ServicesController::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    if (error) {
        eng::Log::Error("Consent information: " + *error);
        m_IsCMPDontShow = true;
        return;
    }
    if (ConsentForm().IsConsentFormAvailable()) {
        LoadForm();
        return;
    }
    m_IsCMPDontShow = true;
}

void ServicesController::LoadForm() {
    eng::WeakRef<ServicesController> self(this);
    ConsentForm().LoadForm([self](const std::optional<std::string>& error) {
        ServicesController* hub = self.Get();
        if (hub == nullptr) {
            return;
        }
        if (error) {
            hub->m_IsCMPDontShow = true;
            eng::Log::Error("Consent form load: " + *error);
            return;
        }
        // The form is shown only for the status Required. With any other status there is nothing
        // to ask, so the flag ends the wait.
        if (hub->ConsentForm().GetConsentStatus() != ConsentStatus::Required) {
            hub->m_IsCMPDontShow = true;
            return;
        }
        // Only a failed show sets the flag. After a show without error, the wait ends when the
        // status becomes Obtained or the timeout runs out.
        hub->ConsentForm().ShowForm([self](const std::optional<std::string>& shown) {
            ServicesController* owner = self.Get();
            if (owner != nullptr && shown) {
                owner->m_IsCMPDontShow = true;
                eng::Log::Error("Consent form show: " + *shown);
            }
        });
    });
}

eng::Task<void> ServicesController::IE_WaitConsent() {
    const double startedAt = eng::Time::realtimeSinceStartup();
    // A missing configuration, zero or a negative value falls back to 15 seconds; a configured 8
    // gives 8.
    const double timeout =
        config && config->consentFormTimeout > 0.0f ? config->consentFormTimeout : 15.0;
    while (!m_IsCMPDontShow && ConsentForm().GetConsentStatus() != ConsentStatus::Obtained) {
        // A form service that never answers cannot keep the services from starting.
        if (eng::Time::realtimeSinceStartup() - startedAt >= timeout) {
            eng::Log::ErrorF("Consent form did not settle in {} s: the services start without it",
                             timeout);
            m_IsCMPDontShow = true;
            break;
        }
        co_await eng::NextFrame();
    }
    // The flag, an obtained consent and the timeout all lead here with true. The argument says
    // nothing of the player's answer, which SettleConsent reads from the form service.
    SettleConsent(true);
}

// The order matters. The outcome is stored first because StartSdkAfterConsent passes it to the
// attribution set-up. The services are told last because InitAds replaces m_Ads: told earlier, the
// old object would get the outcome and the new one would not.
void ServicesController::SettleConsent(bool isHaveIDFA) {
    m_IsWaitingConsent = false;
    const ConsentStatus status = ConsentForm().GetConsentStatus();
    // NotRequired counts as granted. Every other status is a refusal, so a timeout with the status
    // still Required hands out Refused.
    const bool granted = status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
    m_ConsentOutcome = granted ? ConsentOutcome::Granted() : ConsentOutcome::Refused();
    m_IsConsentSettled = true;
    eng::Log::InfoF("Consent settled: personalised ads {}, tracking {}, third-party sharing {}",
                    m_ConsentOutcome.personalisedAds, m_ConsentOutcome.tracking,
                    m_ConsentOutcome.thirdPartySharing);
    StartSdkAfterConsent(isHaveIDFA);
    ApplyConsentToServices();
}

// Each true adds one, so the result counts the hand-overs made; services that are null or take no
// consent add nothing.
int ServicesController::ApplyConsentToServices() {
    int handed = 0;
    handed += HandConsent(m_Ads, m_ConsentOutcome);
    handed += HandConsent(m_SetUpAnalytics, m_ConsentOutcome);
    handed += HandConsent(m_SetUpSocial, m_ConsentOutcome);
    handed += HandConsent(m_RemoteService, m_ConsentOutcome);
    handed += HandConsent(m_TimeServer, m_ConsentOutcome);
    handed += HandConsent(m_Location, m_ConsentOutcome);
    handed += HandConsent(m_LeaderBoard, m_ConsentOutcome);
    handed += HandConsent(m_Score, m_ConsentOutcome);
    handed += HandConsent(m_Login, m_ConsentOutcome);
    for (const std::shared_ptr<IAnalyticEvent>& backEnd : m_ListAnalytics) {
        handed += HandConsent(backEnd, m_ConsentOutcome);
    }
    return handed;
}

bool ServicesController::HasStoredConsent() {
    return AdConsentModule::HasStoredConsent(DataNormal());
}

// The stored consent is withdrawn first, then the outcome in memory, then the services are told.
// The outcome must change before the hand-over, since ApplyConsentToServices passes on whatever
// m_ConsentOutcome holds.
void ServicesController::WithdrawConsent() {
    AdConsentModule::WithdrawConsent(DataNormal());
    m_ConsentOutcome = ConsentOutcome::Refused();
    // Each service that takes consent logs what it switched off; this line says only how
    // many were told.
    const int handed = ApplyConsentToServices();
    eng::Log::InfoF("Consent withdrawn: the refusal was handed to {} services", handed);
}

}  // namespace KYV
