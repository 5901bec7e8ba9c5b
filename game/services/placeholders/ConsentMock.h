#pragma once

#include "game/persistence/services/IDataService.h"
#include "game/services/hub/contracts/IConsentService.h"

namespace KYV {

// The consent service where the device has none: consent is present once the preference
// store holds "IS_ACCEPT_CONSENT" (whatever its value).
class ConsentMock : public IConsentService {
  public:
    static constexpr const char* IS_ACCEPT_CONSENT = "IS_ACCEPT_CONSENT";

    explicit ConsentMock(IDataService& prefs) : prefs_(prefs) {}

    // Answers at once; a missing callback is skipped.
    void CheckConsent(std::function<void(bool)> onConsentState) override;
    bool IsHaveConsent() override;
    // Stores 1 under the key and flushes the store.
    void SetAcceptConsent() override;

  private:
    IDataService& prefs_;
};

}  // namespace KYV
