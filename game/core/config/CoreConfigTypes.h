#pragma once

#include "game/core/config/ConfigTypes.h"

namespace kyv {

// Registers the configuration classes of this library with the asset loader.
void RegisterCoreConfigTypes(ConfigTypes& types);

}  // namespace kyv
