#pragma once

#include "engine/scene/Component.h"
#include "game/core/base/RegistryShortcuts.h"

// Types the short-cuts below default to; a caller that uses one includes its header.
class FlyTextController;
class Pools;

namespace kyv {

class AdsModule;
class GameModuleConfig;
class RemoteContentController;
class UIModule;

// The component base of the module layer (modules, views, board objects). It turns the
// engine's callbacks into four overridable steps: when its object wakes, InitAwake then
// AddListeners; once it has started, InitStart; when it is destroyed, RemoveListeners
// (only if it ever woke). Override these steps rather than the engine's callbacks.
// Every event bus registration the component made with itself as the listener ends when it
// is destroyed, whether or not RemoveListeners unregistered it, and also when it never woke.
class BaseMono : public eng::Component, public RegistryShortcuts {
  public:
    ~BaseMono() override;

    // Switches the component's own object on or off.
    virtual void SetActive(bool state);

    // Short-cuts of the module layer, beside the shared ones of RegistryShortcuts
    // (Services, PlayerData, Game, GamePlay, LevelController); looked up at every use.
    template <typename T = UIModule>
    static T* UI() {
        return Module<T>();
    }
    template <typename T = GameModuleConfig>
    static auto Config() {
        return Configuration<T>();
    }
    template <typename T = kyv::RemoteContentController>
    static auto RemoteContentController() {
        return Shared<T>();
    }
    template <typename T = AdsModule>
    static T* Ads() {
        return Module<T>();
    }
    template <typename T = ::Pools>
    static T* Pools() {
        return Module<T>();
    }
    template <typename T = FlyTextController>
    static T* FlyText() {
        return Module<T>();
    }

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
