#pragma once

#include <functional>
#include <string>

#include "game/services/consent/ConsentTypes.h"

namespace KYV {

// The advertisement mediation SDK as far as the consent check uses it: started with its
// key, it reports once that it is initialised, with its consent-dialog state.
class IConsentDialogSdk {
  public:
    virtual ~IConsentDialogSdk() = default;
    // Sets the SDK key, starts the SDK and subscribes `onInitialised` to its notice.
    virtual void Start(const std::string& sdkKey,
                       std::function<void(ConsentDialogState)> onInitialised) = 0;
    // Unsubscribes: no notice reaches the subscriber any more.
    virtual void Unsubscribe() = 0;
};

}  // namespace KYV
