#pragma once

#include "game/core/modules/ModuleTypes.h"

namespace kyv {

// Registers the time service with the module provider's registry of classes.
void RegisterTimeModuleTypes(ModuleTypes& moduleTypes);

}  // namespace kyv
