#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/modules/ModuleContracts.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/core/modules/ModulesConfig.h"

namespace eng {
class PrefabLibrary;
}  // namespace eng

namespace kyv {

// Makes the game-logic modules and keeps them, by exact runtime type, for the whole run.
// The controller host's wake-up pass makes the default modules in list order, each fully
// initialised before the next; the start pass shows the loading popup; on every
// "Service.CLOSE_LOADING_SCREEN" the flag-gated modules whose flag is on are made and then
// every module is told that the A/B tests and the remote configuration were applied.
class ModuleProvider : public BaseMono, public KYV::IEventAwake, public KYV::IEventStart {
  public:
    // The module lists (set when the scene is assembled).
    std::shared_ptr<ModulesConfig> config;

    // The module classes that names resolve to, and the templates module configurations
    // may name.
    void SetModuleTypes(std::shared_ptr<const ModuleTypes> types) { types_ = std::move(types); }
    void SetPrefabs(std::shared_ptr<const eng::PrefabLibrary> prefabs) {
        prefabs_ = std::move(prefabs);
    }

    // The module registered under exactly T (a module of a derived type is not found under
    // its base), or nullptr.
    template <typename T>
    static T* Get() {
        return dynamic_cast<T*>(Get(typeid(T)));
    }
    static IModule* Get(std::type_index moduleType);
    // The first registered module taking role I (an interface it implements), or nullptr:
    // how callers reach a module whose class may be replaced.
    template <typename I>
    static I* GetByRole() {
        return dynamic_cast<I*>(
            FirstLive([](IModule* module) { return dynamic_cast<I*>(module) != nullptr; }));
    }
    // Adds the module at the end of the registry; a module already registered under the
    // type is unregistered (and so disposed) and the new one takes its place in the order.
    static void Register(std::type_index moduleType, IModule* module);
    // Disposes the module registered under the type and removes its entry.
    static void Unregister(std::type_index moduleType);
    // The registered modules, in registry order.
    static std::vector<IModule*> GetAllModules();
    // The first live registered module, in registry order, that `matches` takes (without
    // making the list GetAllModules makes).
    static IModule* FirstLive(bool (*matches)(IModule*));
    static std::vector<ISaveableModule*> GetAllSaveableModules();
    // Forgets every entry (a new process, or a test); modules are not disposed.
    static void ClearRegistry();

    bool IsActive() override;
    void BehaviourAwake() override;
    void BehaviourStart() override;

    // Makes one module: the configuration's template (or an empty object) under this node,
    // named after the module, its component of the module type, then Init(config).
    IModule* CreateModule(const std::shared_ptr<BaseModuleConfig>& moduleConfig,
                          const ModuleTypes::Type& moduleType);

  protected:
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void CreateByName(const std::shared_ptr<BaseModuleConfig>& moduleConfig);
    void OnCloseLoadingScreen();

    std::shared_ptr<const ModuleTypes> types_;
    std::shared_ptr<const eng::PrefabLibrary> prefabs_;
};

}  // namespace kyv
