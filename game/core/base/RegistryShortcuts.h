#pragma once

// Short-cuts from the component bases to the shared objects, written once for both layers.
//
// Each is a template over the registry that holds its object, resolved where it is used:
// a caller includes the registry's header and the header of the type it asks for, and the
// base libraries depend on neither. The named short-cuts default their type to the one the
// game keeps there (UI() is the UI module of the module layer, for instance); each is a
// look-up at every use, nothing is cached.

namespace KYV {
class Controllers;
class ServicesController;
}  // namespace KYV

namespace kyv {

class ConfigProvider;
class Game;
class GamePlayGroup;
class LevelController;
class ModuleProvider;
class PlayerSecret;
class Pool;

class RegistryShortcuts {
  public:
    // The module of exactly type T (ModuleProvider), or nullptr.
    template <typename T, typename Registry = ModuleProvider>
    static T* Module() {
        return Registry::template Get<T>();
    }
    // The shared object of exactly type T (Pool): a shared pointer for plain objects (made
    // on first use), a pointer for components (nullptr when none is registered).
    template <typename T, typename Registry = Pool>
    static auto Shared() {
        return Registry::template Get<T>();
    }
    // The controller stored under exactly T (Controllers), or nullptr.
    template <typename T, typename Registry = KYV::Controllers>
    static T* Controller() {
        return Registry::template Get<T>();
    }
    // The configuration asset of type T (ConfigProvider).
    template <typename T, typename Registry = ConfigProvider>
    static auto Configuration() {
        return Registry::template Get<T>();
    }

    // The services hub.
    template <typename T = KYV::ServicesController>
    static T* Services() {
        return Controller<T>();
    }
    // The player's data.
    template <typename T = PlayerSecret>
    static auto PlayerData() {
        return Shared<T>();
    }
    // The feature flags.
    template <typename T = kyv::Game>
    static auto Game() {
        return Shared<T>();
    }
    template <typename T = GamePlayGroup>
    static auto GamePlay() {
        return Shared<T>();
    }
    template <typename T = kyv::LevelController>
    static auto LevelController() {
        return Shared<T>();
    }

  protected:
    RegistryShortcuts() = default;
};

}  // namespace kyv
