#pragma once

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"

namespace KYV {

// Registers the services' configuration classes and the modules that stand in for
// subsystems not built yet.
void RegisterServicesTypes(kyv::ConfigTypes& configTypes, kyv::ModuleTypes& moduleTypes);

}  // namespace KYV
