#pragma once

#include <string>
#include <vector>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

enum class LootBoxRewardType : int { Energy = 0, Gem = 1, AutoMerge = 2 };

// One reward of an opened box: pick-ups of a level (energy or gems), or a merge of every
// mergeable pair on the board.
struct LootBoxReward {
    LootBoxRewardType rewardType = LootBoxRewardType::Energy;
    int level = 1;
    int amount = 1;

    MJ_JSON_FIELDS(rewardType, level, amount)
};

// One box level: its look once unlocked (by name), the wait in minutes, the gems that skip
// it, the merges that make it appear, what opening it grants and the opening's animation.
struct LootBoxConfig {
    std::string lootSprite;
    int time = 0;
    int gemSkip = 0;
    int mergeCompleteToSpawn = 0;
    std::vector<LootBoxReward> rewardList;
    std::string openAnimation;

    bool HaveAutoMergeReward() const;

    MJ_JSON_FIELDS(lootSprite, time, gemSkip, mergeCompleteToSpawn, rewardList, openAnimation)
};

// The loot boxes' configuration: one row per box level (row i is level i + 1), and the
// decorated themes a player needs before merges count toward a box.
class LootBoxModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(LootBoxModuleConfig, "_KYV.LootBoxModuleConfig")

    // Read but used by nothing: the day's limit is the number of rows.
    int boxAppearPerDay = 3;
    int levelUnlock = 10;
    std::vector<LootBoxConfig> boxList;

    // The row of a level, clamped to the rows there are (levels past the last use the last
    // row); a default row when there is none.
    const LootBoxConfig& GetLootBoxConfig(int level) const;
    int LevelCount() const { return static_cast<int>(boxList.size()); }

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
