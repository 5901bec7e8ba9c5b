/*
 * Reports defuse progress as two numbers stored exactly as given, so a receiver that divides them
 * must itself handle a full value of zero.
 */
#pragma once

#include "game/core/events/EventKey.h"
#include "game/core/events/list/EventListHolder.h"

namespace kyv {

struct EventList::Bomb {
    struct BombDefuseUpdateData;

    static constexpr EventKey<BombDefuseUpdateData> BOMB_UPDATE_DEFUSE{"Bomb.BOMB_UPDATE_DEFUSE"};

    struct BombDefuseUpdateData {
        int currentDefuse;
        int fullDefuse;

        BombDefuseUpdateData(int currentDefuse, int fullDefuse)
            : currentDefuse(currentDefuse), fullDefuse(fullDefuse) {}
    };
};

}  // namespace kyv
