#pragma once

#include <string_view>

#include "game/core/events/EventParam.h"

namespace KYV {

// The roles of the controller layer. The controller host finds components that take these
// roles under its own scene node (and under the static container) and drives them: every
// hook role extends IEventBehaviour, whose IsActive() the host asks before each call.

class IEventBehaviour {
  public:
    virtual ~IEventBehaviour() = default;
    virtual bool IsActive() = 0;
};

// A controller adds itself to the Controllers registry under its own type.
class IController {
  public:
    virtual ~IController() = default;
    virtual void LocateController() = 0;
};

// A group puts itself into the Pool registry under its own type.
class IGroup {
  public:
    virtual ~IGroup() = default;
    virtual void LocateGroup() = 0;
};

// Receives every event raised through the host. `param` is null for a raise without
// parameter.
class IEventListener : public virtual IEventBehaviour {
  public:
    virtual void OnEventRaise(std::string_view gameEvent, const EventParam* param) = 0;
};

class IEventAwake : public virtual IEventBehaviour {
  public:
    virtual void BehaviourAwake() = 0;
};

class IEventStart : public virtual IEventBehaviour {
  public:
    virtual void BehaviourStart() = 0;
};

class IEventUpdate : public virtual IEventBehaviour {
  public:
    virtual void BehaviourUpdate(float deltaTime) = 0;
};

class IEventFixedUpdate : public virtual IEventBehaviour {
  public:
    virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

class IEventLateUpdate : public virtual IEventBehaviour {
  public:
    virtual void BehaviourLateUpdate(float deltaTime) = 0;
};

class IEventPauseApp : public virtual IEventBehaviour {
  public:
    virtual void BehaviourPauseApp(bool isPause) = 0;
};

class IEventQuitApp : public virtual IEventBehaviour {
  public:
    virtual void BehaviourQuitApp() = 0;
};

}  // namespace KYV
