#pragma once

#include "game/core/events/shared/CurrencyPair.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The freeze booster's configuration. Only the divisor applied to freeze times while the
// booster is on is used; the other values are authored data kept for the tools.
class FreezeBoosterModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(FreezeBoosterModuleConfig, "_KYV.FreezeBoosterModuleConfig")

    // At least 1: a smaller value read from the data is raised to 1.
    int boostFreezeSpeed = 1;
    CurrencyPair buyFreezeBoosterCost;
    int addByIAPDuration = 0;
    int addByGemDuration = 0;
    int addByRADuration = 0;
    int defaultFreezeSpeed = 0;
    int boostFreezeSpeedFake = 0;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
