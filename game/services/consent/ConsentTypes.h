#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KYV {

// What the advertisement mediation SDK says of its consent dialog once it is initialised.
enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

// The consent-form service's consent status.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// The consent-form service's debug geography.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

// The parameters of a consent-information request.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    struct DebugSettings {
        DebugGeography geography = DebugGeography::Disabled;
        std::vector<std::string> testDeviceHashedIds;
    };
    std::optional<DebugSettings> debugSettings;
};

// What the player's consent allows every service to do. Granted only when the consent
// form's status is obtained or not required; everything is refused before consent is
// settled and after the player withdraws it.
struct ConsentOutcome {
    bool personalisedAds = false;
    bool tracking = false;
    bool thirdPartySharing = false;

    static ConsentOutcome Granted() { return {true, true, true}; }
    static ConsentOutcome Refused() { return {}; }
    bool operator==(const ConsentOutcome&) const = default;
};

}  // namespace KYV
