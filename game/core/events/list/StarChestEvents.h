#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/PayloadForwards.h"

namespace kyv {

struct EventList::StarChest {
    struct StarChestRewardAvailableData;
    struct UpdateStarChestData;

    static constexpr EventKey<UpdateStarChestData> UPDATE_STAR_CHEST{"StarChest.UPDATE_STAR_CHEST"};
    // Payload: int, the star count of the won level.
    static constexpr EventKey<int> UPDATE_LEVEL_WIN_STARS{"StarChest.UPDATE_LEVEL_WIN_STARS"};
    // The constant keeps the level chest's name although it holds the star chest's event.
    static constexpr EventKey<StarChestRewardAvailableData> LEVEL_CHEST_REWARD_AVAILABLE{
        "StarChest.STAR_CHEST_REWARD_AVAILABLE"};

    struct UpdateStarChestData {
        int current;
        int target;

        UpdateStarChestData(int current, int target) : current(current), target(target) {}
    };

    // `rewardData` is a row of the star chest configuration (not owned here).
    struct StarChestRewardAvailableData {
        const StarChestRewardData* rewardData;

        explicit StarChestRewardAvailableData(const StarChestRewardData* rewardData)
            : rewardData(rewardData) {}
    };
};

}  // namespace kyv
