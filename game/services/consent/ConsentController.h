#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/host/IConsentScreen.h"
#include "game/services/consent/IConsentDialogSdk.h"
#include "game/services/hub/contracts/IConsentService.h"

namespace KYV {

class AdConsentModule;

// The consent screen the game waits on before anything of it starts. It shows a spinner
// while consent is looked up; consent accepted before (or consent that does not apply)
// lets the game wake at once, otherwise a panel with a privacy-page button and an accept
// button waits for the player. A look-up that has not answered after
// `ServicesConfig::consentCheckTimeout` seconds of real time counts as consent absent, so
// a service that never reports itself ready cannot keep the game from starting.
class ConsentController : public eng::Component, public IConsentScreen {
  public:
    static constexpr float kDefaultCheckTimeout = 10.0f;
    // The setting naming the privacy page the panel's button opens (https only).
    static constexpr const char* PRIVACY_SETTING = "consentPrivacyUrl";

    eng::WeakRef<eng::GameObject> canvasConsent;
    eng::WeakRef<eng::GameObject> loadingObj;
    eng::WeakRef<eng::GameObject> panelConsent;
    eng::WeakRef<eng::Button> btnConsentURL;
    eng::WeakRef<eng::Button> btnAccept;
    // The consent service; chosen at start unless set before.
    std::shared_ptr<IConsentService> m_ConsentService;
    // The mediation SDK the device service asks; a local placeholder unless set before.
    std::shared_ptr<IConsentDialogSdk> dialogSdk;

    void StartGetConsent(const ServicesConfig* config, std::function<void()> onGetDone) override;
    // The accept button: stores the acceptance and lets the game wake.
    void Accept();
    // Whether the game still waits on this screen.
    bool IsWaiting() const { return static_cast<bool>(onGetDone_); }
    bool IsAccepted() const { return accepted_; }
    bool IsPanelShown() const;

    void Update() override;
    void OnDestroy() override;

  private:
    void OnConsentState(bool present);
    void ShowPanel();
    void Finish();
    static void OpenPrivacyPage();

    std::function<void()> onGetDone_;
    bool accepted_ = false;
    bool checking_ = false;
    float checkTimeout_ = kDefaultCheckTimeout;
    double checkStartedAt_ = 0.0;
};

}  // namespace KYV
