#pragma once

#include "game/core/events/list/EventListHolder.h"

namespace kyv {

struct EventList::Leaderboard {
    static constexpr const char* SHOW_LEADERBOARD = "Leaderboard.SHOW_LEADERBOARD";
    static constexpr const char* LOAD_DATA_FROM_SERVER = "Leaderboard.LOAD_DATA_FROM_SERVER";
    static constexpr const char* PUSH_PLAYER_DATA = "Leaderboard.PUSH_PLAYER_DATA";
};

}  // namespace kyv
