/*
 * Reports progress towards a level chest and the reward that becomes available, as two separate
 * events with a record each.
 */
#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/PayloadForwards.h"

namespace kyv {

struct EventList::LevelChest {
    struct LevelChestRewardAvailableData;
    struct UpdateLevelChestData;

    static constexpr EventKey<UpdateLevelChestData> UPDATE_LEVEL_CHEST{
        "LevelChest.UPDATE_LEVEL_CHEST"};
    static constexpr EventKey<LevelChestRewardAvailableData> LEVEL_CHEST_REWARD_AVAILABLE{
        "LevelChest.LEVEL_CHEST_REWARD_AVAILABLE"};

    struct UpdateLevelChestData {
        int current;
        int target;

        // Progress comes first: (3, 10) means 3 of 10. Neither number is checked, so a receiver
        // computing a ratio must handle a target of zero.
        UpdateLevelChestData(int current, int target) : current(current), target(target) {}
    };

    // `rewardData` is a row of the level chest configuration (not owned here).
    struct LevelChestRewardAvailableData {
        // Points to the shared configuration row, so listeners read the reward but cannot alter it
        // through this pointer.
        const LevelChestRewardData* rewardData;

        explicit LevelChestRewardAvailableData(const LevelChestRewardData* rewardData)
            : rewardData(rewardData) {}
    };
};

}  // namespace kyv
