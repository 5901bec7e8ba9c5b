#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "game/core/base/BaseMono.h"
#include "game/core/modules/ModuleContracts.h"
#include "game/core/modules/ModuleDataSource.h"

namespace kyv {

class BaseModuleConfig;

// Reads a module's save record from its saved JSON: a new record with its defaults, filled
// by the record's SetValue(json) when something is saved and the record can read itself.
template <typename T>
struct ModuleSaveDataReader {
    static std::shared_ptr<T> Read(const std::string& json) {
        auto record = std::make_shared<T>();
        if constexpr (requires(T & r, const std::string& text) { r.SetValue(text); }) {
            if (!json.empty()) {
                record->SetValue(json);
            }
        }
        return record;
    }
};

// The base of every game-logic module. When its object wakes only InitAwake runs; the
// module provider then calls Init(config), whose base runs Register, InitSaveData,
// AddListeners and AddCheatcode in this order. Modules override Init to keep their typed
// configuration and then call the base. InitStart follows when the object starts,
// OnApplyAbAndRemoteConfig when the loading popup closes.
class BaseModule : public BaseMono, public IModule {
  public:
    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void OnApplyAbAndRemoteConfig() override {}
    virtual void InitSaveData() {}
    // Registers the module's cheats with the debug menu.
    virtual void AddCheatcode() {}

    // The record saved under `key` (defaults when nothing is saved). A module that also
    // implements ISaveableModule calls it as BaseModule::GetSaveData<T>(key).
    template <typename T>
    std::shared_ptr<T> GetSaveData(const std::string& key) {
        return ModuleSaveDataReader<T>::Read(ModuleDataSource::Current().LoadText(key));
    }

    // Registers the module under its own runtime type.
    void Register() override;
    void Unregister() override;
    // Destroys the module's object.
    void Dispose() override;

  protected:
    void Awake() override;
};

}  // namespace kyv
