#pragma once

#include <functional>
#include <optional>

#include "game/persistence/services/IDataService.h"
#include "game/services/ads/AdsConfig.h"
#include "game/services/consent/IConsentDialogSdk.h"
#include "game/services/hub/contracts/IConsentService.h"

namespace KYV {

// The consent service of a device: consent is present once the plain preference store
// holds "IS_ACCEPT_CONSENT"; otherwise the advertisement mediation SDK is started with its
// key and its consent-dialog state decides (consent that does not apply is accepted and
// stored; a dialog that applies, or an unknown state, leaves consent absent). Consent the
// player withdrew is absent without asking the SDK.
class AdConsentModule : public IConsentService {
  public:
    static constexpr const char* IS_ACCEPT_CONSENT = "IS_ACCEPT_CONSENT";
    // Set when the player withdrew consent in the settings: the panel then asks again,
    // even where consent would not apply, until the player accepts.
    static constexpr const char* CONSENT_WITHDRAWN = "CONSENT_WITHDRAWN";

    AdConsentModule(IDataService& prefs, IConsentDialogSdk& sdk) : prefs_(prefs), sdk_(sdk) {}

    // The mediation configuration whose platform app id is the SDK key.
    std::optional<AdsConfig> m_MediationConfig;
    // "android" picks the Android ids; any other platform the iOS ones.
    bool isAndroid = false;

    void Init(const AdsConfig& adsConfig) { m_MediationConfig = adsConfig; }
    void CheckConsent(std::function<void(bool)> onConsentState) override;
    bool IsHaveConsent() override;
    // Stores 1 under the key, clears a withdrawal and flushes the store at once.
    void SetAcceptConsent() override;

    // The stored consent of `prefs`, for those that hold no module (the services hub).
    static bool HasStoredConsent(IDataService& prefs);
    // Forgets the acceptance, marks the withdrawal and flushes the store at once.
    static void WithdrawConsent(IDataService& prefs);
    // Gives up a pending check: the SDK's notice, should it still come, changes nothing.
    void CancelCheck() override;

  private:
    void OnSdkInitialised(ConsentDialogState state);

    IDataService& prefs_;
    IConsentDialogSdk& sdk_;
    std::function<void(bool)> m_OnConsentState;
};

}  // namespace KYV
