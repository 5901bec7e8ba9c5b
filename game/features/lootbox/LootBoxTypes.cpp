/*
 * Registers the loot box configuration and module types, so that both registries know them before
 * the game's modules are assembled.
 */
#include "game/features/lootbox/LootBoxTypes.h"

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/features/lootbox/LootBoxModule.h"
#include "game/features/lootbox/LootBoxModuleConfig.h"

namespace kyv {

void RegisterLootBoxTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<LootBoxModuleConfig>();
    moduleTypes.Register<LootBoxModule>();
}

}  // namespace kyv
