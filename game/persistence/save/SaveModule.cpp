/*
 * Gathers the save records from the module provider's saveable modules and forwards the
 * configuration step to the data controller's import. Gathering is static and keeps nothing
 * between calls.
 */
#include "game/persistence/save/SaveModule.h"

#include "engine/log/Log.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/persistence/save/DataController.h"

namespace kyv {

std::vector<std::shared_ptr<ISaveData>> SaveModule::GetSaveDatas() {
    std::vector<std::shared_ptr<ISaveData>> records;
    for (ISaveableModule* module : ModuleProvider::GetAllSaveableModules()) {
        if (module == nullptr) {
            continue;
        }
        // The record is fetched once and tested in place, so the returned list holds no null
        // pointers.
        if (std::shared_ptr<ISaveData> record = module->GetSaveData()) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

void SaveModule::OnApplyAbAndRemoteConfig() {
    BaseModule::OnApplyAbAndRemoteConfig();
    KYV::DataController* dataController = KYV::Controllers::Get<KYV::DataController>();
    // Without a controller the import is skipped and logged, and the module carries on.
    if (dataController == nullptr) {
        eng::Log::Error("SaveModule: no data controller to import the earlier app's data");
        return;
    }
    dataController->ConvertFlutterData();
}

void RegisterPersistenceModuleTypes(ModuleTypes& moduleTypes) {
    moduleTypes.Register<SaveModule>();
}

}  // namespace kyv
