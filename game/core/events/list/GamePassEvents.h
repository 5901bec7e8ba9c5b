/*
 * Reports game pass progress to listeners at two levels of detail: one record points at the full
 * tier and reward lists, the other carries the experience count and the next target. Both include
 * the time to the season's end, so a countdown can be refreshed from either. Keys without a
 * payload signal that set-up is done and that premium is activated.
 */
#pragma once

#include <vector>

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/events/shared/PayloadForwards.h"
#include "game/core/events/shared/TimeSpan.h"

namespace kyv {

struct EventList::GamePass {
    struct UpdateGamePassData;
    struct UpdateGamePassTimeData;

    static constexpr EventKey<> INIT_GAME_PASS_DONE{"GamePass.INIT_GAME_PASS_DONE"};
    static constexpr EventKey<UpdateGamePassData> UPDATE_GAME_PASS{"GamePass.UPDATE_GAME_PASS"};
    static constexpr EventKey<UpdateGamePassTimeData> UPDATE_GAME_PASS_TIME{
        "GamePass.UPDATE_GAME_PASS_TIME"};
    static constexpr EventKey<> ACTIVATE_PREMIUM{"GamePass.ACTIVATE_PREMIUM"};

    // The two lists are the game pass module's own (not copied, not owned here).
    struct UpdateGamePassData {
        TimeSpan timeToEndSeason;
        // Listeners see the live lists, not a snapshot. One that needs the contents after the
        // raise must copy the vectors, as later changes show through these pointers.
        const std::vector<GamePassTiers>* unlockedTiers;
        const std::vector<GamePassRewardState>* rewardStates;

        UpdateGamePassData(TimeSpan timeToEndSeason,
                           const std::vector<GamePassTiers>* unlockedTiers,
                           const std::vector<GamePassRewardState>* rewardStates)
            : timeToEndSeason(timeToEndSeason),
              unlockedTiers(unlockedTiers),
              rewardStates(rewardStates) {}
    };

    // `targetReward` is a row of the game pass configuration (not owned here), or none.
    struct UpdateGamePassTimeData {
        int currentExp;
        TimeSpan timeToEndSeason;
        // Must be tested for null before use, since having no target is a valid state.
        const GamePassRewardData* targetReward;

        UpdateGamePassTimeData(int currentExp, TimeSpan timeToEndSeason,
                               const GamePassRewardData* targetReward)
            : currentExp(currentExp),
              timeToEndSeason(timeToEndSeason),
              targetReward(targetReward) {}
    };
};

}  // namespace kyv
