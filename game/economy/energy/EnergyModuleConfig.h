#pragma once

#include "game/core/events/shared/CurrencyPair.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The energy module's configuration: caps and refill periods without and with super
// charge, the decorated themes that unlock super charge, the price of a gem refill (its
// position is the placement of that spend) and the energy of one rewarded advertisement.
class EnergyModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(EnergyModuleConfig, "_KYV.EnergyModuleConfig")

    int maxEnergy = 100;
    int maxEnergyIAP = 200;
    // Minutes per unit.
    int energyRefillTime = 2;
    int energyRefillTimeIAP = 1;
    int themeUnlockSuperCharge = 3;
    CurrencyPair maxEnergyRefillCost;
    int energyRefillRACount = 25;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
