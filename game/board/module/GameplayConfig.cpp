/*
 * Loads the paste tuning from a reader, after the base class has read its part.
 */
#include "game/board/module/GameplayConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void GameplayConfig::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.Read("tolerance", tolerance);
    reader.Read("stickAnimationDuration", stickAnimationDuration);
    reader.Read("gemEarnedAfterSticker", gemEarnedAfterSticker);
}

}  // namespace kyv
