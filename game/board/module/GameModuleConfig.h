#pragma once

#include <memory>
#include <string>

#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

class CollectionConfig;
class GameplayConfig;
class LevelConfig;
class LevelDifficultyConfig;
class PrefabConfig;
class ReviveConfig;

// The game module's configuration: the level flow's thresholds, the board limits, the
// merge push, and the board's nested configurations (levels, revive offer, difficulty
// looks, theme catalogue, board templates, paste tuning), which register in the
// configuration registry with it.
class GameModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(GameModuleConfig, "_KYV.GameModuleConfig")

    int levelEnableBackToHome = 0;
    int rewardWinLevel = 20;
    int levelShowX2Reward = 5;
    float pushRadius = 25.0f;
    float pushForceOnMerge = 2.0f;
    int maxVisibleOpenBox = 3;
    int maxVisibleBox = 4;
    // The pieces' physics material, by name; nothing reads it.
    std::string itemPhysicMaterial;
    std::shared_ptr<LevelConfig> levelConfig;
    std::shared_ptr<ReviveConfig> reviveConfig;
    std::shared_ptr<LevelDifficultyConfig> levelDifficultyConfig;
    // The theme catalogue, read from its own generated files; the scene hands it over.
    std::shared_ptr<CollectionConfig> collectionConfig;
    std::shared_ptr<PrefabConfig> prefabConfig;
    std::shared_ptr<GameplayConfig> gameplayConfig;

    void Read(const ConfigReader& reader) override;
    void VisitConfigs(ConfigVisitor& visitor) const override;
};

}  // namespace kyv
