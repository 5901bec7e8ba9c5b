#pragma once

#include <string_view>

#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"

namespace KYV {

// Decides when the boot loading popup may close and what closing means (a stand-in until
// the platform services' remote configuration is built). At its start it sets the popup's
// hide action; the popup closes on the first "Service.REMOTE_CONFIG_LOADED" or on its own
// timer. Closing copies the remote feature values into Game and raises
// "Service.CLOSE_LOADING_SCREEN" through the host. There is no remote configuration
// service yet, so every value is the key table's in-app default; the A/B version record,
// the ad gate's level and the monetisation record wait for their owners.
class RemoteAbTestController : public kyv::BaseMono,
                               public IController,
                               public IEventListener,
                               public IEventAwake,
                               public IEventStart {
  public:
    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam* param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override;

    // Copies the remote feature values (here: the defaults) into the pooled Game.
    void SetupFeature();
    bool IsRemoteLoadDoneOrTimeout() const { return m_IsRemoteLoadDoneOrTimeout; }
    bool IsRemoteLoaded() const { return m_IsRemoteLoaded; }

  private:
    void OnLoadingPopupHidden();

    bool m_IsRemoteLoadDoneOrTimeout = false;
    bool m_IsRemoteLoaded = false;
};

}  // namespace KYV
