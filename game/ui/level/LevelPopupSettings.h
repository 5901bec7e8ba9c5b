#pragma once

#include "game/core/base/LevelDifficulties.h"

namespace kyv {

// The values the level popups read from the game module's configuration: the coins a win
// gives, the tracked level from which the doubled reward is offered, and the revive price.
// A shared object (Pool): the game module fills it from its configuration; until then the
// defaults below stand.
struct LevelPopupSettings {
    int rewardWinLevel = 20;
    int levelShowX2Reward = 5;
    int reviveCost = 100;
    LevelDifficulties ingameLevelDifficulty = LevelDifficulties::Normal;
};

}  // namespace kyv
