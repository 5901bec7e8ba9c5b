#pragma once

#include "game/core/base/BaseBehaviour.h"
#include "game/core/base/RegistryShortcuts.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {
class GameConfig;
}  // namespace kyv

namespace KYV {

class UIGroup;

// The controller layer's everyday base (named `_BaseBehaviour` where the game's design
// speaks of it): the caches of BaseBehaviour, short-cuts to the shared objects (those of
// RegistryShortcuts and the two below, looked up at every use) and null-safe switches.
class KyvBaseBehaviour : public BaseBehaviour, public kyv::RegistryShortcuts {
  public:
    // The older UI layer's group.
    template <typename T = UIGroup>
    static auto UI() {
        return Shared<T>();
    }
    // The feature flags' configuration.
    template <typename T = kyv::GameConfig>
    static auto Config() {
        return Shared<T>();
    }

    // Switches this component's object.
    virtual void SetActive(bool isActive);
    // Switch that object, or the component's object; nothing when it is absent.
    virtual void SetActive(eng::GameObject* object, bool isActive);
    virtual void SetActive(eng::Component* component, bool isActive);
};

}  // namespace KYV
