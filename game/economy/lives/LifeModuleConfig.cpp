/*
 * Fills the lives configuration from a reader, the base class's fields first; the refill cost goes
 * through ReadCurrencyPair because it is a pair, not a plain number.
 */
#include "game/economy/lives/LifeModuleConfig.h"

#include "game/core/config/ConfigReader.h"
#include "game/economy/currency/CurrencyPairConfig.h"

namespace kyv {

void LifeModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("maxLife", maxLife);
    reader.Read("lifeRefillTime", lifeRefillTime);
    ReadCurrencyPair(reader, "maxLifeRefillCost", maxLifeRefillCost);
    reader.Read("lifeRefillRACount", lifeRefillRACount);
}

}  // namespace kyv
