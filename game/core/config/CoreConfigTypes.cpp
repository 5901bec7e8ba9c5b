/*
 * Fills the type table in one call, which must come before anything is created by these names; a
 * new core configuration class needs its line here.
 */
#include "game/core/config/CoreConfigTypes.h"

#include "game/core/config/GameConfig.h"
#include "game/core/config/GamePresetConfig.h"
#include "game/core/config/RemoteConfigData.h"
#include "game/core/config/RemoteConfigResource.h"

namespace kyv {

void RegisterCoreConfigTypes(ConfigTypes& types) {
    types.Register<EmptyConfig>();
    types.Register<GameConfig>();
    types.Register<GamePresetConfig>();
    types.Register<RemoteConfigData>();
    types.Register<RemoteConfigResource>();
}

}  // namespace kyv
