#pragma once

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"

namespace kyv {

// Registers the economy's module classes (the wallet, energy, lives) and their
// configuration classes.
void RegisterEconomyTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
