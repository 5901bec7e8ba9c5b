/*
 * Answers consent-form calls without a form: the information update succeeds, while loading and
 * showing report the same error text. The status is looked up in the preference store on each
 * query, so a newly stored acceptance shows at once.
 */
#include "game/services/placeholders/LocalConsentFormService.h"

#include "game/services/consent/AdConsentModule.h"

namespace KYV {

void LocalConsentFormService::RequestConsentInfoUpdate(const ConsentRequestParameters&,
                                                       ErrorCallback onUpdated) {
    if (onUpdated) {
        // The empty optional means no error, so the update counts as successful although nothing
        // was requested.
        onUpdated(std::nullopt);
    }
}

ConsentStatus LocalConsentFormService::GetConsentStatus() const {
    return prefs_.HasKey(AdConsentModule::IS_ACCEPT_CONSENT) ? ConsentStatus::Obtained
                                                             : ConsentStatus::Unknown;
}

void LocalConsentFormService::LoadForm(ErrorCallback onLoaded) {
    if (onLoaded) {
        onLoaded(std::string("no consent form on this platform"));
    }
}

void LocalConsentFormService::ShowForm(ErrorCallback onDismissed) {
    if (onDismissed) {
        onDismissed(std::string("no consent form on this platform"));
    }
}

}  // namespace KYV
