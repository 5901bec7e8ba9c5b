#pragma once

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"

namespace kyv {

// Registers the module system's configuration classes (module configurations of classes
// not yet known are read as plain module configurations) and its modules.
void RegisterCoreModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
