#pragma once

#include <memory>

#include "engine/scene/Component.h"

// Types the short-cuts below return. Each short-cut is defined by the library that owns
// its type, so a caller links that library.
class FlyTextController;
class Pools;
namespace KYV {
class ServicesController;
}  // namespace KYV

namespace kyv {

class AdsModule;
class Game;
class GameModuleConfig;
class GamePlayGroup;
class LevelController;
class PlayerSecret;
class RemoteContentController;
class UIModule;

// The component base of the module layer (modules, views, board objects). It turns the
// engine's callbacks into four overridable steps: when its object wakes, InitAwake then
// AddListeners; once it has started, InitStart; when it is destroyed, RemoveListeners
// (only if it ever woke). Override these steps rather than the engine's callbacks.
class BaseMono : public eng::Component {
  public:
    // Switches the component's own object on or off.
    virtual void SetActive(bool state);

    // Short-cuts to the shared objects, looked up at every use.
    static KYV::ServicesController* Services();
    static std::shared_ptr<PlayerSecret> PlayerData();
    static UIModule* UI();
    static std::shared_ptr<kyv::Game> Game();
    static GamePlayGroup* GamePlay();
    static std::shared_ptr<GameModuleConfig> Config();
    static kyv::RemoteContentController* RemoteContentController();
    static kyv::LevelController* LevelController();
    static AdsModule* Ads();
    static ::Pools* Pools();
    static FlyTextController* FlyText();

  protected:
    virtual void InitAwake() {}
    virtual void InitStart() {}
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace kyv
