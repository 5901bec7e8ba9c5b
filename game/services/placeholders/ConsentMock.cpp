/*
 * Treats the presence of one stored preference key as consent; accepting writes that key, and
 * later checks look it up afresh.
 */
#include "game/services/placeholders/ConsentMock.h"

namespace KYV {

void ConsentMock::CheckConsent(std::function<void(bool)> onConsentState) {
    if (onConsentState) {
        onConsentState(IsHaveConsent());
    }
}

bool ConsentMock::IsHaveConsent() {
    return prefs_.HasKey(IS_ACCEPT_CONSENT);
}

void ConsentMock::SetAcceptConsent() {
    prefs_.SetInt(IS_ACCEPT_CONSENT, 1);
    prefs_.Save();
}

}  // namespace KYV
