/*
 * Adds TimeModule to the class registry that the caller passes in.
 */
#include "game/core/time/TimeModuleTypes.h"

#include "game/core/time/TimeModule.h"

namespace kyv {

void RegisterTimeModuleTypes(ModuleTypes& moduleTypes) {
    moduleTypes.Register<TimeModule>();
}

}  // namespace kyv
