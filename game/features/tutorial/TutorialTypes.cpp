/*
 * Adds the tutorial's configuration class to one registry and its module class to the other,
 * keeping no state of its own.
 */
#include "game/features/tutorial/TutorialTypes.h"

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/features/tutorial/TutorialModule.h"
#include "game/features/tutorial/TutorialModuleConfig.h"

namespace kyv {

void RegisterTutorialTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<TutorialModuleConfig>();
    moduleTypes.Register<TutorialModule>();
}

}  // namespace kyv
