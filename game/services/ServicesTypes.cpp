/*
 * Adds the two configuration classes of the services to the configuration registry and leaves the
 * module registry untouched.
 */
#include "game/services/ServicesTypes.h"

#include "game/services/AttributionEventConfig.h"
#include "game/services/ServicesConfig.h"

namespace KYV {

void RegisterServicesTypes(kyv::ConfigTypes& configTypes, kyv::ModuleTypes& /*moduleTypes*/) {
    configTypes.Register<ServicesConfig>();
    configTypes.Register<AttributionEventConfig>();
}

}  // namespace KYV
