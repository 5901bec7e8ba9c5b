#pragma once

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"

namespace kyv {

// Registers the game module and the configuration classes of its asset (the level list,
// the revive offer, the difficulty looks and the paste tuning).
void RegisterGameModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
