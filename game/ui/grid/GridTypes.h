#pragma once

#include "game/core/config/ConfigTypes.h"

namespace kyv {

// Registers the grid pattern configuration.
void RegisterGridConfigTypes(ConfigTypes& configTypes);

}  // namespace kyv
