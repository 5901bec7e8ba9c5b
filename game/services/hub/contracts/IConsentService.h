#pragma once

#include <functional>

namespace KYV {

// The player's stored consent.
class IConsentService {
  public:
    virtual ~IConsentService() = default;
    // `onConsentState` tells whether consent is present.
    virtual void CheckConsent(std::function<void(bool)> onConsentState) = 0;
    virtual bool IsHaveConsent() = 0;
    // Records that the player accepted.
    virtual void SetAcceptConsent() = 0;
    // Gives up a pending check: its answer, should it still come, calls nothing. A service
    // whose check answers at once has nothing to give up.
    virtual void CancelCheck() {}
};

}  // namespace KYV
