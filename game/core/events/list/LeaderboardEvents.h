/*
 * Names three leaderboard signals without payload: to show the board, load its data and push the
 * player's own, with no result carried back.
 */
#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"

namespace kyv {

struct EventList::Leaderboard {
    static constexpr EventKey<> SHOW_LEADERBOARD{"Leaderboard.SHOW_LEADERBOARD"};
    static constexpr EventKey<> LOAD_DATA_FROM_SERVER{"Leaderboard.LOAD_DATA_FROM_SERVER"};
    static constexpr EventKey<> PUSH_PLAYER_DATA{"Leaderboard.PUSH_PLAYER_DATA"};
};

}  // namespace kyv
