#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/services/consent/ConsentTypes.h"

namespace KYV {

// The consent-management form service. Its answers may arrive on any frame, and need not
// arrive on the main thread: the hub only records them and reads them once a frame.
class IConsentFormService {
  public:
    using ErrorCallback = std::function<void(const std::optional<std::string>& error)>;

    virtual ~IConsentFormService() = default;
    // Asks for the consent information; `onUpdated` gets the error, none on success.
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          ErrorCallback onUpdated) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    // Loads the form; `onLoaded` gets the load error, none when the form is loaded.
    virtual void LoadForm(ErrorCallback onLoaded) = 0;
    // Shows the loaded form; `onDismissed` gets the error, none when the player answered.
    virtual void ShowForm(ErrorCallback onDismissed) = 0;
};

}  // namespace KYV
