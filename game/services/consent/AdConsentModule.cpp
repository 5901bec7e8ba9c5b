/*
 * Answers whether consent is present from two keys in the preference store and, when neither
 * settles it, from the mediation SDK. CheckConsent may answer before it returns or later through
 * OnSdkInitialised; the waiting callback is held in between and cleared by the answer or by
 * CancelCheck.
 */
#include "game/services/consent/AdConsentModule.h"

#include <string>

#include "engine/core/PlainText.h"
#include "engine/log/Log.h"

namespace KYV {
bool AdConsentModule::HasStoredConsent(IDataService& prefs) {
    // The key's presence counts, not its value: a stored 0 would still be consent, so withdrawing
    // has to delete it.
    return prefs.HasKey(IS_ACCEPT_CONSENT);
}

void AdConsentModule::WithdrawConsent(IDataService& prefs) {
    prefs.DeleteKey(IS_ACCEPT_CONSENT);
    prefs.SetInt(CONSENT_WITHDRAWN, 1);
    prefs.Save();
}

bool AdConsentModule::IsHaveConsent() {
    return HasStoredConsent(prefs_);
}

void AdConsentModule::SetAcceptConsent() {
    prefs_.SetInt(IS_ACCEPT_CONSENT, 1);
    prefs_.DeleteKey(CONSENT_WITHDRAWN);
    prefs_.Save();
}

void AdConsentModule::CheckConsent(std::function<void(bool)> onConsentState) {
    if (IsHaveConsent()) {
        if (onConsentState) {
            onConsentState(true);
        }
        return;
    }
    // Must come before the SDK starts: a state of DoesNotApply would store acceptance again and
    // undo the withdrawal.
    if (prefs_.HasKey(CONSENT_WITHDRAWN)) {
        if (onConsentState) {
            onConsentState(false);
        }
        return;
    }
    if (!m_MediationConfig) {
        m_MediationConfig = AdsConfig{};
    }
    AdsPlatformConfig& ids = isAndroid ? m_MediationConfig->android : m_MediationConfig->ios;
    ids.appID = eng::Trim(ids.appID);
    // Stored before Start, so an SDK that reports from within that call finds it.
    m_OnConsentState = std::move(onConsentState);
    if (ids.appID.empty()) {
        eng::Log::Error("Mediation app id is missing: consent cannot be looked up");
        std::function<void(bool)> callback = std::move(m_OnConsentState);
        m_OnConsentState = nullptr;
        if (callback) {
            callback(false);
        }
        return;
    }
    // The notice holds a plain pointer to this module, so the subscription must end before the
    // module does.
    sdk_.Start(ids.appID, [this](ConsentDialogState state) { OnSdkInitialised(state); });
}

void AdConsentModule::OnSdkInitialised(ConsentDialogState state) {
    sdk_.Unsubscribe();
    // Taken before it runs: the check answers once.
    std::function<void(bool)> callback = std::move(m_OnConsentState);
    m_OnConsentState = nullptr;
    if (!callback) {
        return;
    }
    if (state == ConsentDialogState::DoesNotApply) {
        SetAcceptConsent();
        callback(true);
        return;
    }
    callback(false);
}

void AdConsentModule::CancelCheck() {
    m_OnConsentState = nullptr;
    sdk_.Unsubscribe();
}

}  // namespace KYV
