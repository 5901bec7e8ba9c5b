#pragma once

#include <memory>
#include <vector>

#include "game/core/modules/BaseModule.h"
#include "game/core/modules/ModuleContracts.h"
#include "game/core/modules/ModuleTypes.h"

namespace kyv {

// Collects the modules' save records for the data controller and, once the loading popup
// has closed, starts the one-time import of the earlier app's data. It has no save record
// of its own. List it before the game module, so the board is built from imported data.
class SaveModule : public BaseModule {
  public:
    static constexpr const char* kTypeName = "_KYV.SaveModule";

    // The records of every registered module that keeps one, in registry order; modules
    // that give none are skipped.
    static std::vector<std::shared_ptr<ISaveData>> GetSaveDatas();

    void OnApplyAbAndRemoteConfig() override;
};

// Registers the persistence modules with the module provider's registry of classes.
void RegisterPersistenceModuleTypes(ModuleTypes& moduleTypes);

}  // namespace kyv
