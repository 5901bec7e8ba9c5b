/*
 * Loads the terms of the revive offer from a reader; FillLevelPopupSettings later copies the cost
 * for the popups.
 */
#include "game/board/module/ReviveConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {

void ReviveConfig::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.Read("canReviveByRA", canReviveByRA);
    reader.Read("cost", cost);
    reader.Read("timeAdd", timeAdd);
    reader.Read("timeAddEndGameOffer", timeAddEndGameOffer);
}

}  // namespace kyv
