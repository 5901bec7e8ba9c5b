/*
 * Creates the game's modules from their configurations and keeps the registry through which they
 * are found. Waking creates the default modules, starting shows the loading popup, and the
 * close-loading event adds the flagged A/B modules before every live module is told to apply its
 * remote configuration. A module derived from BaseModule enters the registry during its Init,
 * which CreateModule calls. The registry is one static list shared by all providers; its order
 * decides which module FirstLive returns.
 */
#include "game/core/modules/ModuleProvider.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/ServiceEvents.h"
#include "game/core/modules/ILoadingPopupHost.h"
#include "game/core/registry/Pool.h"

namespace kyv {
namespace {

struct Entry {
    std::type_index type;
    IModule* module;
    // The module's component, so that a destroyed module reads as absent.
    eng::WeakRef<eng::Component> life;
    bool hasLife;

    // Tells a destroyed component from a module that is no component at all; the latter has
    // nothing to watch, so its pointer is returned as it is.
    IModule* Live() const {
        if (hasLife && life.Get() == nullptr) {
            return nullptr;
        }
        return module;
    }
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> registry;
    return registry;
}

// The iterator goes stale as soon as an entry is inserted or erased, so callers must look up again
// after such a change.
std::vector<Entry>::iterator FindEntry(std::type_index type) {
    auto& registry = Registry();
    return std::find_if(registry.begin(), registry.end(),
                        [&](const Entry& entry) { return entry.type == type; });
}

Entry MakeEntry(std::type_index type, IModule* module) {
    auto* component = dynamic_cast<eng::Component*>(module);
    return Entry{type, module, eng::WeakRef<eng::Component>(component), component != nullptr};
}

}  // namespace

IModule* ModuleProvider::Get(std::type_index moduleType) {
    auto it = FindEntry(moduleType);
    return it == Registry().end() ? nullptr : it->Live();
}

// Keeps one entry per type and lets a replacement take over the old position. With A, B, C
// registered, replacing B saves place 1, unregistering leaves A, C, and the insert gives A, new B,
// C.
void ModuleProvider::Register(std::type_index moduleType, IModule* module) {
    if (module == nullptr) {
        return;
    }
    auto& registry = Registry();
    auto it = FindEntry(moduleType);
    if (it == registry.end()) {
        registry.push_back(MakeEntry(moduleType, module));
        return;
    }
    const std::size_t place = static_cast<std::size_t>(it - registry.begin());
    IModule* old = it->Live();
    // Registering the same module twice must stop here, or the module would be unregistered and
    // disposed in favour of itself.
    if (old == module) {
        return;
    }
    if (old != nullptr) {
        old->Unregister();  // disposes it and normally removes its entry
    }
    // Unregister may have erased from the list, so the earlier iterator cannot be used. An entry
    // still present, such as that of a destroyed module, is overwritten in place.
    auto again = FindEntry(moduleType);
    if (again != registry.end()) {
        *again = MakeEntry(moduleType, module);
    } else {
        registry.insert(
            registry.begin() + static_cast<std::ptrdiff_t>(std::min(place, registry.size())),
            MakeEntry(moduleType, module));
    }
}

void ModuleProvider::Unregister(std::type_index moduleType) {
    auto it = FindEntry(moduleType);
    if (it == Registry().end()) {
        return;
    }
    // The pointer is taken before the entry goes, and the entry goes before Dispose runs, so a
    // nested Unregister of this type finds nothing and returns.
    IModule* module = it->Live();
    Registry().erase(it);
    if (module != nullptr) {
        module->Dispose();
    }
}

// Returns a separate list in registration order, so callers can walk it while modules register or
// unregister.
std::vector<IModule*> ModuleProvider::GetAllModules() {
    std::vector<IModule*> modules;
    for (const Entry& entry : Registry()) {
        if (IModule* module = entry.Live()) {
            modules.push_back(module);
        }
    }
    return modules;
}

// Walks the registry itself, so matches must not register or unregister modules.
IModule* ModuleProvider::FirstLive(bool (*matches)(IModule*)) {
    for (const Entry& entry : Registry()) {
        if (IModule* module = entry.Live(); module != nullptr && matches(module)) {
            return module;
        }
    }
    return nullptr;
}

std::vector<ISaveableModule*> ModuleProvider::GetAllSaveableModules() {
    std::vector<ISaveableModule*> saveable;
    for (IModule* module : GetAllModules()) {
        if (auto* found = dynamic_cast<ISaveableModule*>(module)) {
            saveable.push_back(found);
        }
    }
    return saveable;
}

// Only forgets the entries: no module is unregistered or disposed.
void ModuleProvider::ClearRegistry() {
    Registry().clear();
}

bool ModuleProvider::IsActive() {
    return gameObject().activeInHierarchy();
}

void ModuleProvider::AddListeners() {
    EventDispatcher::RegisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                      {this, &ModuleProvider::OnCloseLoadingScreen});
}

void ModuleProvider::RemoveListeners() {
    EventDispatcher::UnregisterListener(this, EventList::Service::CLOSE_LOADING_SCREEN,
                                        {this, &ModuleProvider::OnCloseLoadingScreen});
}

void ModuleProvider::BehaviourAwake() {
    if (config) {
        config->Init();
    }
    eng::Log::Error("InitDefaultModules");
    if (!config) {
        return;
    }
    // A copy: a module made here may not change the list being walked.
    const auto defaults = config->listDefaultModules;
    // Modules are created in list order, each one initialised before the next, so a later module
    // can look up an earlier one in its Init.
    for (const auto& moduleConfig : defaults) {
        CreateByName(moduleConfig);
    }
}

void ModuleProvider::BehaviourStart() {
    if (auto* host = GetByRole<ILoadingPopupHost>()) {
        host->ShowLoadingPopup();
    }
}

void ModuleProvider::CreateByName(const std::shared_ptr<BaseModuleConfig>& moduleConfig) {
    if (!moduleConfig) {
        return;  // an entry whose asset could not be read
    }
    // A missing type table counts as an unknown name: it is logged and skipped, and the remaining
    // modules are still created.
    const ModuleTypes::Type* type = types_ ? types_->Find(moduleConfig->moduleName) : nullptr;
    if (type == nullptr) {
        eng::Log::Error("Module type " + moduleConfig->moduleName + " not found.");
        return;
    }
    CreateModule(moduleConfig, *type);
}

IModule* ModuleProvider::CreateModule(const std::shared_ptr<BaseModuleConfig>& moduleConfig,
                                      const ModuleTypes::Type& moduleType) {
    eng::GameObject* object = nullptr;
    if (!moduleConfig->modulePrefab.empty()) {
        const eng::Prefab* prefab = prefabs_ ? prefabs_->Find(moduleConfig->modulePrefab) : nullptr;
        if (prefab != nullptr && prefab->IsValid()) {
            object = &eng::Instantiate(scene(), *prefab, &transform());
        } else {
            eng::Log::ErrorF("Module {}: template {} not found; an empty object is used",
                             moduleConfig->moduleName, moduleConfig->modulePrefab);
        }
    }
    if (object == nullptr) {
        object = &scene().CreateGameObject(moduleConfig->moduleName, &transform());
    }
    // A template's own name and placement are overridden, so both kinds of object end up named
    // after the module, with no offset, rotation or scaling under the provider.
    object->SetName(moduleConfig->moduleName);
    eng::Transform& placed = object->transform();
    placed.SetParent(&transform(), false);
    placed.SetLocalPosition({0.0f, 0.0f, 0.0f});
    placed.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    placed.SetLocalScale({1.0f, 1.0f, 1.0f});
    IModule* module = moduleType.getOrAdd(*object);
    // Init comes last, when the object is already named and placed. Without a module the object
    // stays in the scene and null is returned.
    if (module != nullptr) {
        module->Init(moduleConfig);
    }
    return module;
}

void ModuleProvider::OnCloseLoadingScreen() {
    const std::vector<std::string> flagged = Pool::Get<kyv::Game>()->AbTestModuleNames();
    if (config) {
        const auto gated = config->listAbTestModules;
        for (const auto& moduleConfig : gated) {
            // Needs both a place in the list and a flag: with X and Y listed and only Y flagged,
            // only Y is created.
            if (moduleConfig && std::find(flagged.begin(), flagged.end(),
                                          moduleConfig->moduleName) != flagged.end()) {
                CreateByName(moduleConfig);
            }
        }
    }
    // Runs after the creation above so that the new modules are included; one registered during
    // this loop is not called.
    for (IModule* module : GetAllModules()) {
        module->OnApplyAbAndRemoteConfig();
    }
}

}  // namespace kyv
