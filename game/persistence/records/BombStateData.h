#pragma once

#include "game/core/json/JsonFields.h"

namespace kyv {

// One bomb in the board snapshot. `remaningTime` is spelled as it is saved.
struct BombStateData {
    int bombIndex = 0;
    // Seconds left on its countdown.
    float remaningTime = 0.0f;
    // Merges counted towards defusing it.
    int currentDefuse = 0;

    MJ_JSON_FIELDS(bombIndex, remaningTime, currentDefuse)
};

}  // namespace kyv
