#include "game/services/consent/AdConsentModule.h"

#include <string>

#include "engine/log/Log.h"

namespace KYV {
namespace {

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool AdConsentModule::IsHaveConsent() {
    return prefs_.HasKey(IS_ACCEPT_CONSENT);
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
    ids.appID = Trimmed(ids.appID);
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
