#pragma once

#include "game/core/json/JsonFields.h"

namespace kyv {

// One bomb of a box's bomb sequence: when it falls, how many merges defuse it, how long it
// ticks and how many pieces of each level its explosion burns.
struct BombConfig {
    // Pieces the bomb box must have dispensed (while no bomb was out) before it falls.
    int stickerSpawn = 0;
    // Merges that defuse it; at least 1.
    int mergeDefuse = 1;
    // Countdown in seconds.
    int time = 0;
    int stickerLv0 = 0;
    int stickerLv1 = 0;
    int stickerLv2 = 0;

    MJ_JSON_FIELDS(stickerSpawn, mergeDefuse, time, stickerLv0, stickerLv1, stickerLv2)
};

// How many bombs a theme of a given sticker count may drop.
struct ThemeBombMax {
    int themeSticker = 0;
    int bombMax = 0;

    MJ_JSON_FIELDS(themeSticker, bombMax)
};

}  // namespace kyv
