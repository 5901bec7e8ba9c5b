#pragma once

#include "game/core/config/BaseConfig.h"

namespace kyv {

// The revive offer of a lost level: whether a rewarded advertisement may pay for it, its
// price and the seconds it adds.
class ReviveConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(ReviveConfig, "_KYV.ReviveConfig")

    bool canReviveByRA = false;
    int cost = 900;
    int timeAdd = 20;
    int timeAddEndGameOffer = 20;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
