#pragma once

#include "game/persistence/services/IDataService.h"
#include "game/services/consent/IConsentFormService.h"

namespace KYV {

// The consent-form service where the device has none (a desktop): the consent panel is the
// only form, so no form is ever available, and the status is obtained exactly when the
// player's acceptance is stored ("IS_ACCEPT_CONSENT"), else unknown. Answers at once.
class LocalConsentFormService : public IConsentFormService {
  public:
    explicit LocalConsentFormService(IDataService& prefs) : prefs_(prefs) {}

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  ErrorCallback onUpdated) override;
    bool IsConsentFormAvailable() const override { return false; }
    ConsentStatus GetConsentStatus() const override;
    void LoadForm(ErrorCallback onLoaded) override;
    void ShowForm(ErrorCallback onDismissed) override;

  private:
    IDataService& prefs_;
};

}  // namespace KYV
