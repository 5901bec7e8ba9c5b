// The services hub's consent road: the tracking step, the consent-form request and its
// answers, the wait for the form, the consent outcome handed to every service, and the
// withdrawal of consent from the settings.
#include <algorithm>
#include <cctype>

#include "engine/app/Time.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "game/services/ServicesController.h"
#include "game/services/consent/AdConsentModule.h"
#include "game/services/hub/contracts/IConsentReceiver.h"
#include "game/services/placeholders/LocalConsentFormService.h"

namespace KYV {
namespace {

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

template <typename Service>
void HandConsent(const std::shared_ptr<Service>& service, const ConsentOutcome& outcome) {
    if (auto* receiver = dynamic_cast<IConsentReceiver*>(service.get())) {
        receiver->ApplyConsent(outcome);
    }
}

}  // namespace

IConsentFormService& ServicesController::ConsentForm() {
    if (!m_ConsentForm) {
        m_ConsentForm = std::make_shared<LocalConsentFormService>(DataNormal());
    }
    return *m_ConsentForm;
}

eng::Task<void> ServicesController::RequestATT() {
    // Tracking counts as accepted on this platform.
    RequestCMP(true);
    co_await eng::NextFrame();
}

void ServicesController::RequestCMP(bool isAcceptATT) {
    if (!isAcceptATT) {
        SettleConsent(false);
        return;
    }
    const std::string testId = DataNormal().GetString(CMP_DEVICE_HASHED_ID, "");
    eng::Log::Warning("CMP Test Id:" + testId);
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    if (!Blank(testId)) {
        eng::Log::Warning("Enable CMP Test");
        parameters.debugSettings =
            ConsentRequestParameters::DebugSettings{DebugGeography::EEA, {testId}};
    }
    m_IsWaitingConsent = true;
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
        if (hub->ConsentForm().GetConsentStatus() != ConsentStatus::Required) {
            hub->m_IsCMPDontShow = true;
            return;
        }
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
    SettleConsent(true);
}

void ServicesController::SettleConsent(bool isHaveIDFA) {
    m_IsWaitingConsent = false;
    const ConsentStatus status = ConsentForm().GetConsentStatus();
    const bool granted = status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
    m_ConsentOutcome = granted ? ConsentOutcome::Granted() : ConsentOutcome::Refused();
    m_IsConsentSettled = true;
    eng::Log::InfoF("Consent settled: personalised ads {}, tracking {}, third-party sharing {}",
                    m_ConsentOutcome.personalisedAds, m_ConsentOutcome.tracking,
                    m_ConsentOutcome.thirdPartySharing);
    StartSdkAfterConsent(isHaveIDFA);
    ApplyConsentToServices();
}

void ServicesController::ApplyConsentToServices() {
    HandConsent(m_Ads, m_ConsentOutcome);
    HandConsent(m_SetUpAnalytics, m_ConsentOutcome);
    HandConsent(m_SetUpSocial, m_ConsentOutcome);
    HandConsent(m_RemoteService, m_ConsentOutcome);
    HandConsent(m_TimeServer, m_ConsentOutcome);
    HandConsent(m_Location, m_ConsentOutcome);
    HandConsent(m_LeaderBoard, m_ConsentOutcome);
    HandConsent(m_Score, m_ConsentOutcome);
    HandConsent(m_Login, m_ConsentOutcome);
    for (const std::shared_ptr<IAnalyticEvent>& backEnd : m_ListAnalytics) {
        HandConsent(backEnd, m_ConsentOutcome);
    }
}

bool ServicesController::HasStoredConsent() {
    return DataNormal().HasKey(AdConsentModule::IS_ACCEPT_CONSENT);
}

void ServicesController::WithdrawConsent() {
    IDataService& normal = DataNormal();
    normal.DeleteKey(AdConsentModule::IS_ACCEPT_CONSENT);
    normal.SetInt(AdConsentModule::CONSENT_WITHDRAWN, 1);
    normal.Save();
    m_ConsentOutcome = ConsentOutcome::Refused();
    eng::Log::Info("Consent withdrawn: personalised ads, tracking and third-party sharing are off");
    ApplyConsentToServices();
}

}  // namespace KYV
