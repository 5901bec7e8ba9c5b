#pragma once

#include "game/core/base/LevelDifficulties.h"

namespace kyv {

// What the in-game screen asks of the level being played: its difficulty, for the banner
// shown with the screen, and the merge-all cheat. The level controller takes this role.
class IIngameLevel {
  public:
    virtual ~IIngameLevel() = default;
    virtual LevelDifficulties IngameLevelDifficulty() const = 0;
    virtual void MergeAllPossible(bool isCheat) = 0;
};

}  // namespace kyv
