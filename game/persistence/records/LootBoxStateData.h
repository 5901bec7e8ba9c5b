#pragma once

#include "game/core/json/JsonFields.h"
#include "game/persistence/records/LootBoxState.h"

namespace kyv {

// One loot box in the board snapshot.
struct LootBoxStateData {
    // The level the loot box belongs to.
    int level = 0;
    // Seconds of waiting left.
    float waitTime = 0.0f;
    LootBoxState lootBoxState = LootBoxState::LockBubble;
    // Energy taps made on it so far.
    int clicked = 0;

    MJ_JSON_FIELDS(level, waitTime, lootBoxState, clicked)
};

}  // namespace kyv
