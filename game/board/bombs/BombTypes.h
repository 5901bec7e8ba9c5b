#pragma once

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"

namespace kyv {

// Registers the bomb module and its configuration class.
void RegisterBombModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
