/*
 * Makes the game module and its configuration classes known to the two type registries through a
 * single call.
 */
#include "game/board/module/GameModuleTypes.h"

#include "game/board/catalogue/PrefabConfig.h"
#include "game/board/level/LevelData.h"
#include "game/board/module/GameModule.h"
#include "game/board/module/GameModuleConfig.h"
#include "game/board/module/GameplayConfig.h"
#include "game/board/module/LevelConfig.h"
#include "game/board/module/LevelDifficultyConfig.h"
#include "game/board/module/ReviveConfig.h"

namespace kyv {

// Both registries are passed by reference and filled in place. This should run before a
// configuration that uses these types is loaded. CollectionConfig is left out, in line with
// GameModuleConfig::Read, which does not read it.
void RegisterGameModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<GameModuleConfig>();
    configTypes.Register<LevelConfig>();
    configTypes.Register<LevelData>();
    configTypes.Register<ReviveConfig>();
    configTypes.Register<LevelDifficultyConfig>();
    configTypes.Register<GameplayConfig>();
    configTypes.Register<PrefabConfig>();
    moduleTypes.Register<GameModule>();
}

}  // namespace kyv
