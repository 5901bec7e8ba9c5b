#pragma once

#include "game/core/events/shared/CurrencyPair.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The lives module's configuration: the normal cap, the minutes one life takes to come
// back, the price of a refill to the cap and the lives one rewarded advertisement adds.
class LifeModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(LifeModuleConfig, "_KYV.LifeModuleConfig")

    int maxLife = 5;
    int lifeRefillTime = 30;
    CurrencyPair maxLifeRefillCost;
    int lifeRefillRACount = 1;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
