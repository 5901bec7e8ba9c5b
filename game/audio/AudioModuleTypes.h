#pragma once

#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"

namespace kyv {

// Registers the audio and vibration modules and their configuration classes.
void RegisterAudioModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes);

}  // namespace kyv
