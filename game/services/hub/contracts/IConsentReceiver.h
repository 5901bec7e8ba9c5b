#pragma once

#include "game/services/consent/ConsentTypes.h"

namespace KYV {

// A service whose work depends on the player's consent (personalised advertising,
// tracking, sharing with third parties). The hub hands every bound service that takes
// this role the outcome once consent is settled, and again when the player withdraws it.
class IConsentReceiver {
  public:
    virtual ~IConsentReceiver() = default;
    virtual void ApplyConsent(const ConsentOutcome& outcome) = 0;
};

}  // namespace KYV
