/*
 * Fills the two type tables with three configuration classes and the Pools module. The fallback
 * names BaseModuleConfig, registered just above it, and the "moduleName" member.
 */
#include "game/core/modules/CoreModuleTypes.h"

#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/ModulesConfig.h"
#include "game/core/modules/pools/PoolModuleConfig.h"
#include "game/core/modules/pools/Pools.h"

namespace kyv {

void RegisterCoreModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<BaseModuleConfig>();
    configTypes.Register<ModulesConfig>();
    configTypes.Register<PoolModuleConfig>();
    configTypes.SetFallback(BaseModuleConfig::kConfigName, "moduleName");
    moduleTypes.Register<::Pools>();
}

}  // namespace kyv
