/*
 * Loads the loot box rows and looks up the row for a level, with a fallback for when no rows were
 * read.
 */
#include "game/features/lootbox/LootBoxModuleConfig.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/config/ConfigRecordList.h"

namespace kyv {

bool LootBoxConfig::HaveAutoMergeReward() const {
    return std::any_of(rewardList.begin(), rewardList.end(), [](const LootBoxReward& reward) {
        return reward.rewardType == LootBoxRewardType::AutoMerge;
    });
}

const LootBoxConfig& LootBoxModuleConfig::GetLootBoxConfig(int level) const {
    static const LootBoxConfig kNoRow;
    if (boxList.empty()) {
        return kNoRow;
    }
    const int last = LevelCount() - 1;
    // Level 1 is index 0. With three rows, level 5 gives clamp(4, 0, 2) = 2, the last row, and
    // level 0 gives the first.
    return boxList[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
}

void LootBoxModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("boxAppearPerDay", boxAppearPerDay);
    reader.Read("levelUnlock", levelUnlock);
    ReadRecordList(reader, "boxList", boxList);
    if (boxList.empty()) {
        eng::Log::Error("LootBoxModuleConfig: no box rows, no loot box can appear");
    }
}

}  // namespace kyv
