#pragma once

#include "game/core/config/BaseConfig.h"

namespace kyv {

// The world-space paste mode's tuning: how near a sticker must land to its slot, how long it
// takes to stick, and the gems one pasted sticker earns.
class GameplayConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(GameplayConfig, "_KYV.GameplayConfig")

    float tolerance = 0.6f;
    float stickAnimationDuration = 0.5f;
    int gemEarnedAfterSticker = 5;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
