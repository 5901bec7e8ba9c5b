/*
 * Fills the three text fields through the reader, each under its own field name.
 */
#include "game/core/modules/BaseModuleConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void BaseModuleConfig::Read(const ConfigReader& reader) {
    reader.Read("moduleName", moduleName);
    reader.Read("modulePrefab", modulePrefab);
    reader.Read("docsUrl", docsUrl);
}

}  // namespace kyv
