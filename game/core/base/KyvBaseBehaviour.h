#pragma once

#include <memory>

#include "game/core/base/BaseBehaviour.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {
class Game;
class GameConfig;
class GamePlayGroup;
class LevelController;
class PlayerSecret;
}  // namespace kyv

namespace KYV {

class ServicesController;
class UIGroup;

// The controller layer's everyday base (named `_BaseBehaviour` where the game's design
// speaks of it): the caches of BaseBehaviour, short-cuts to the shared objects (each
// defined by the library that owns its type, and looked up at every use) and null-safe
// switches.
class KyvBaseBehaviour : public BaseBehaviour {
  public:
    static ServicesController* Services();
    static std::shared_ptr<kyv::Game> Game();
    static kyv::GamePlayGroup* GamePlay();
    static std::shared_ptr<kyv::PlayerSecret> PlayerData();
    static kyv::LevelController* LevelController();
    // The older UI layer's group.
    static UIGroup* UI();
    static std::shared_ptr<kyv::GameConfig> Config();

    // Switches this component's object.
    virtual void SetActive(bool isActive);
    // Switch that object, or the component's object; nothing when it is absent.
    virtual void SetActive(eng::GameObject* object, bool isActive);
    virtual void SetActive(eng::Component* component, bool isActive);
};

}  // namespace KYV
