#include "game/economy/registration/EconomyTypes.h"

#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/energy/EnergyModule.h"
#include "game/economy/energy/EnergyModuleConfig.h"
#include "game/economy/lives/LifeModule.h"
#include "game/economy/lives/LifeModuleConfig.h"
#include "game/economy/rewards/RewardConfig.h"

namespace kyv {

void RegisterEconomyTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<EnergyModuleConfig>();
    configTypes.Register<LifeModuleConfig>();
    configTypes.Register<RewardConfig>();
    moduleTypes.Register<CurrencyModule>();
    moduleTypes.Register<EnergyModule>();
    moduleTypes.Register<LifeModule>();
}

}  // namespace kyv
