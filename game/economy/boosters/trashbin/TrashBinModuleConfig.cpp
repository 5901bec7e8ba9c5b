/*
 * Reads the wait in hours between paid theme-box removals, after the base class's own members.
 */
#include "game/economy/boosters/trashbin/TrashBinModuleConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void TrashBinModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("TimeWaitRemoveTheme", TimeWaitRemoveTheme);
}

}  // namespace kyv
