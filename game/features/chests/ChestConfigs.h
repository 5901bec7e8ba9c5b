#pragma once

#include <string>
#include <vector>

#include "game/core/modules/BaseModuleConfig.h"
#include "game/economy/records/RewardData.h"

namespace kyv {

// One row of the level chest: the wins that open it and what it grants. `index` is its
// 1-based place in the list.
struct LevelChestRewardData {
    int index = 0;
    int targetLevelCount = 10;
    std::vector<RewardData> listRewards;
};

// One row of the star chest: the stars that open it and what it grants.
struct StarChestRewardData {
    int index = 0;
    int targetStarCount = 20;
    std::vector<RewardData> listRewards;
};

// A row of either track as their shared logic reads it.
struct ChestRow {
    int index = 0;
    int target = 0;
    const std::vector<RewardData>* rewards = nullptr;
};

// The level chest: runs from player level `unlockLevel` on, and after its last row starts
// again at row `loopIndexStart`.
class LevelChestModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(LevelChestModuleConfig, "_KYV.LevelChestModuleConfig")

    int unlockLevel = 1;
    int loopIndexStart = 1;
    std::vector<LevelChestRewardData> listRewards;

    std::vector<ChestRow> Rows() const;
    void Read(const ConfigReader& reader) override;
};

// The same level chest run from a configuration of its own, under its own flag.
class LevelChestV2ModuleConfig : public LevelChestModuleConfig {
  public:
    MJ_CONFIG_TYPE(LevelChestV2ModuleConfig, "_KYV.LevelChestV2ModuleConfig")
};

// The star chest: as the level chest, with the thresholds on the share of a level's time
// left that earn each star (their count is the most stars a win earns).
class StarChestModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(StarChestModuleConfig, "_KYV.StarChestModuleConfig")

    int unlockLevel = 1;
    int loopIndexStart = 1;
    std::vector<float> listTimePercentage{0.0f, 0.25f, 0.6f};
    std::vector<StarChestRewardData> listRewards;

    std::vector<ChestRow> Rows() const;
    int GetMaxStars() const { return static_cast<int>(listTimePercentage.size()); }
    void Read(const ConfigReader& reader) override;
};

// Why a track's rows cannot run (empty when they can): the rows must be numbered 1..n in
// order, each with a target of at least 1 (a target of 0 would open every row in one
// pass, and with no target above 0 the check would never end), and the loop must restart
// at one of them.
std::string ValidateChestRows(const std::vector<ChestRow>& rows, int loopIndexStart);

}  // namespace kyv
