#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"

namespace KYV {

// The remote A/B record: the variant name ("AB_<yyyymmdd>_v<n>") and whether existing
// players of another test move to it.
struct RemoteAbConfig {
    std::string version;
    bool isOverride = false;

    // Nothing for text that is not a JSON object or a version of fewer than three parts.
    static std::optional<RemoteAbConfig> Parse(const std::string& text);
};

// Decides when the boot loading popup may close and what closing means. At its start it
// sets the popup's hide action; the popup closes on the first "Service.REMOTE_CONFIG_LOADED"
// or on its own timer. Closing reports the remote A/B variant, copies the remote feature
// values (fetched, else cached, else default) into Game and always raises
// "Service.CLOSE_LOADING_SCREEN" through the host. The ad gate's level and the
// monetisation record wait for their owners.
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

    static constexpr const char* OLD_USER_NO_REMOTE = "RemoteAbTestController.OLD_USER_NO_REMOTE";

    // Records the remote A/B variant and reports it (new installs, moved players).
    void ProcessAbVersionEvent(bool isSuccess);
    // Copies the remote feature values into the pooled Game.
    void SetupFeature();
    bool IsRemoteLoadDoneOrTimeout() const { return m_IsRemoteLoadDoneOrTimeout; }
    bool IsRemoteLoaded() const { return m_IsRemoteLoaded; }

  private:
    void OnLoadingPopupHidden();

    bool m_IsRemoteLoadDoneOrTimeout = false;
    bool m_IsRemoteLoaded = false;
    bool m_IsOverrideAb = false;
};

}  // namespace KYV
