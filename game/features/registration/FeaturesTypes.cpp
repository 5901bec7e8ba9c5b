/*
 * Makes the classes of the piggy bank, the chests and the game pass known by type. Configuration
 * classes go to configTypes and modules to moduleTypes, so a new feature needs an entry in both.
 */
#include "game/features/registration/FeaturesTypes.h"

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/features/chests/ChestConfigs.h"
#include "game/features/chests/ChestModules.h"
#include "game/features/pass/GamePassModule.h"
#include "game/features/pass/GamePassModuleConfig.h"
#include "game/features/piggy/PiggyBankModule.h"
#include "game/features/piggy/PiggyBankModuleConfig.h"

namespace kyv {

void RegisterFeaturesTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<PiggyBankModuleConfig>();
    // The tier data is registered as a type of its own, beside the module's configuration, and has
    // no module to match.
    configTypes.Register<PiggyBankTierData>();
    moduleTypes.Register<PiggyBankModule>();
    configTypes.Register<LevelChestModuleConfig>();
    configTypes.Register<LevelChestV2ModuleConfig>();
    configTypes.Register<StarChestModuleConfig>();
    moduleTypes.Register<LevelChestModule>();
    moduleTypes.Register<LevelChestV2Module>();
    moduleTypes.Register<StarChestModule>();
    configTypes.Register<GamePassModuleConfig>();
    moduleTypes.Register<GamePassModule>();
}

}  // namespace kyv
