/*
 * Adds two configuration classes and two modules to the registries the caller passes in,
 * configurations first, and keeps no state of its own.
 */
#include "game/audio/AudioModuleTypes.h"

#include "game/audio/AudioModule.h"
#include "game/audio/AudioModuleConfig.h"
#include "game/audio/VibrationModule.h"
#include "game/audio/VibrationModuleConfig.h"

namespace kyv {

void RegisterAudioModuleTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<AudioModuleConfig>();
    configTypes.Register<VibrationModuleConfig>();
    moduleTypes.Register<AudioModule>();
    moduleTypes.Register<VibrationModule>();
}

}  // namespace kyv
