#pragma once

#include <string_view>

#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"

namespace KYV {

// The template of a controller (named `_EmptyController` in the game's design): registers
// itself and answers "NONE" with "event none".
class EmptyController : public KyvBaseBehaviour,
                        public IController,
                        public IEventListener,
                        public IEventAwake,
                        public IEventStart {
  public:
    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam* param) override;
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
};

// The UI controller of the controller layer: registers itself and does nothing else.
class UIController : public KyvBaseBehaviour,
                     public IController,
                     public IEventListener,
                     public IEventAwake,
                     public IEventStart {
  public:
    void LocateController() override;
    bool IsActive() override;
    void OnEventRaise(std::string_view, const EventParam*) override {}
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
};

// The template of a group (named `_EmptyGroup` in the game's design): puts itself into the
// Pool registry.
class EmptyGroup : public KyvBaseBehaviour, public IGroup {
  public:
    void LocateGroup() override;
};

}  // namespace KYV
