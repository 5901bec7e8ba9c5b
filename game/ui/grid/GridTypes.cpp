/*
 * Makes GridPatternConfig known to the ConfigTypes registry passed in.
 */
#include "game/ui/grid/GridTypes.h"

#include "game/ui/grid/GridPattern.h"

namespace kyv {

void RegisterGridConfigTypes(ConfigTypes& configTypes) {
    configTypes.Register<GridPatternConfig>();
}

}  // namespace kyv
