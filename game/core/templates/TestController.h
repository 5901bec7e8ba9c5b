#pragma once

#include <functional>
#include <string_view>

#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"

namespace eng {
class Scene;
}  // namespace eng

namespace KYV {

// A template controller for trying things out: it registers itself, answers "NONE" with
// "event none", and when the space key goes down logs "Reload Scene", stops every running
// tween and loads the first scene again.
class TestController : public kyv::BaseMono,
                       public IController,
                       public IEventListener,
                       public IEventAwake,
                       public IEventStart,
                       public IEventUpdate {
  public:
    // Whether the reload key went down in this frame (the space key when unset).
    std::function<bool()> reloadKeyDown;
    // Builds the first scene of the game again.
    std::function<void(eng::Scene&)> firstScene;
    // Brings the process-wide state back to a fresh start (the game sets
    // kyv::ResetProcessState). When set, a reload is a restart: every object goes, those kept
    // across scene loads too, the state is reset, and then the first scene is built.
    std::function<void()> resetProcessState;

    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam* param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
    void BehaviourUpdate(float deltaTime) override;

    // Logs "Reload Scene", stops every running tween and loads the first scene again.
    void ReloadScene();
};

}  // namespace KYV
