/*
 * Enters the economy's configuration classes in one registry and its module classes in the other,
 * both owned by the caller. Nothing is created here; the function only makes the types known to
 * the registries.
 */
#include "game/economy/registration/EconomyTypes.h"

#include "game/economy/boosters/freeze/FreezeBoosterModule.h"
#include "game/economy/boosters/freeze/FreezeBoosterModuleConfig.h"
#include "game/economy/boosters/helpers/HelperConfig.h"
#include "game/economy/boosters/helpers/HelperModule.h"
#include "game/economy/boosters/trashbin/TrashBinModule.h"
#include "game/economy/boosters/trashbin/TrashBinModuleConfig.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/economy/energy/EnergyModuleConfig.h"
#include "game/economy/lives/LifeModule.h"
#include "game/economy/lives/LifeModuleConfig.h"
#include "game/economy/rewards/RewardConfig.h"

namespace kyv {

void RegisterEconomyTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    // A new configuration class of the economy needs its own line in this group.
    configTypes.Register<EnergyModuleConfig>();
    configTypes.Register<LifeModuleConfig>();
    configTypes.Register<RewardConfig>();
    configTypes.Register<FreezeBoosterModuleConfig>();
    configTypes.Register<TrashBinModuleConfig>();
    configTypes.Register<HelperConfig>();
    // The two groups do not match one to one: CurrencyModule has no configuration class among
    // those above, and RewardConfig has no module, being a catalogue for authors.
    moduleTypes.Register<CurrencyModule>();
    moduleTypes.Register<EnergyModule>();
    moduleTypes.Register<LifeModule>();
    moduleTypes.Register<FreezeBoosterModule>();
    moduleTypes.Register<TrashBinModule>();
    moduleTypes.Register<HelperModule>();
}

}  // namespace kyv
