/*
 * Fills the energy settings from a config reader: the base class's values first, then each field
 * under a key equal to its name, with the refill price read as a currency pair through a helper.
 */
#include "game/economy/energy/EnergyModuleConfig.h"

#include "game/core/config/ConfigReader.h"
#include "game/economy/currency/CurrencyPairConfig.h"

namespace kyv {

void EnergyModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("maxEnergy", maxEnergy);
    reader.Read("maxEnergyIAP", maxEnergyIAP);
    reader.Read("energyRefillTime", energyRefillTime);
    reader.Read("energyRefillTimeIAP", energyRefillTimeIAP);
    reader.Read("themeUnlockSuperCharge", themeUnlockSuperCharge);
    ReadCurrencyPair(reader, "maxEnergyRefillCost", maxEnergyRefillCost);
    reader.Read("energyRefillRACount", energyRefillRACount);
}

}  // namespace kyv
