/*
 * Fills the feature announcements from a config reader and finds one by player level with a linear
 * scan.
 */
#include "game/features/tutorial/TutorialModuleConfig.h"

#include "game/core/config/ConfigRecordList.h"

namespace kyv {

const UnlockConfig* TutorialModuleConfig::GetUnlockConfig(int level) const {
    for (const UnlockConfig& config : listUnlockConfigs) {
        if (config.levelUnlock == level) {
            // Points into the vector itself, so changing the list can leave it dangling.
            return &config;
        }
    }
    return nullptr;
}

void TutorialModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    ReadRecordList(reader, "listUnlockConfigs", listUnlockConfigs);
}

}  // namespace kyv
