/*
 * Registers the bomb configuration and module types, so that both can be created from their
 * registries.
 */
#include "game/board/bombs/BombTypes.h"

#include "game/board/bombs/BombModule.h"
#include "game/board/bombs/BombModuleConfig.h"

namespace kyv {

void RegisterBombModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<BombModuleConfig>();
    moduleTypes.Register<BombModule>();
}

}  // namespace kyv
