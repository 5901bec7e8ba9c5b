/*
 * Takes the bomb tables and loads the module's record, marking it as set up.
 */
#include "game/board/bombs/BombModule.h"

namespace kyv {

void BombModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    // A config of another type leaves the default tables in place.
    if (auto typed = std::dynamic_pointer_cast<BombModuleConfig>(config)) {
        _config = std::move(typed);
    }
    BaseModule::Init(std::move(config));
}

void BombModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<BombSaveData>(BombSaveData::kKey);
    _save->Init();
}

}  // namespace kyv
