/*
 * Loads the freeze booster's settings from the config data and keeps the speed divisor in a usable
 * range.
 */
#include "game/economy/boosters/freeze/FreezeBoosterModuleConfig.h"

#include <algorithm>

#include "game/core/config/ConfigReader.h"
#include "game/economy/currency/CurrencyPairConfig.h"

namespace kyv {

void FreezeBoosterModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("boostFreezeSpeed", boostFreezeSpeed);
    // Freeze times are divided by this value, so 0 or a negative number becomes 1, which leaves
    // the times unchanged.
    boostFreezeSpeed = std::max(1, boostFreezeSpeed);
    ReadCurrencyPair(reader, "buyFreezeBoosterCost", buyFreezeBoosterCost);
    reader.Read("addByIAPDuration", addByIAPDuration);
    reader.Read("addByGemDuration", addByGemDuration);
    reader.Read("addByRADuration", addByRADuration);
    reader.Read("defaultFreezeSpeed", defaultFreezeSpeed);
    reader.Read("boostFreezeSpeedFake", boostFreezeSpeedFake);
}

}  // namespace kyv
