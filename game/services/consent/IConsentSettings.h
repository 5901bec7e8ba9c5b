#pragma once

namespace KYV {

// What the settings popup offers of the player's consent: withdrawing it.
class IConsentSettings {
  public:
    virtual ~IConsentSettings() = default;
    // Whether the player's consent is stored.
    virtual bool HasStoredConsent() = 0;
    // Removes the stored consent, refuses personalised advertising, tracking and sharing to
    // every service at once, and makes the consent panel ask again at the next launch.
    virtual void WithdrawConsent() = 0;
};

}  // namespace KYV
