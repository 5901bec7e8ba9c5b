#pragma once

#include "game/board/level/LevelDifficulties.h"
#include "game/core/config/BaseConfig.h"

namespace kyv {

// One level of the level list: the record the game module hands to the level controller on
// every new game.
class LevelData : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(LevelData, "_KYV.LevelData")

    LevelDifficulties difficulty = LevelDifficulties::Normal;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
