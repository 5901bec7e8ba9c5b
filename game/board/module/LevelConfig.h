#pragma once

#include <memory>
#include <vector>

#include "game/core/config/BaseConfig.h"

namespace kyv {

class LevelData;

// The level list and how levels past its end loop back into it.
class LevelConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(LevelConfig, "_KYV.LevelConfig")

    std::vector<std::shared_ptr<LevelData>> listLevels;
    int maxLevel = 30;
    int levelStartLoop = 1;

    // The level itself up to maxLevel; beyond it the levels loop from levelStartLoop to
    // maxLevel. A loop of no length (levelStartLoop outside 1..maxLevel) stays on maxLevel.
    int GetLevel(int level) const;
    // The entry of the looped level; throws std::out_of_range when the list has none.
    std::shared_ptr<LevelData> GetLevelData(int playerLevel) const;

    void Read(const ConfigReader& reader) override;
    void VisitConfigs(ConfigVisitor& visitor) const override;
};

}  // namespace kyv
