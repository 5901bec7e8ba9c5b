#pragma once

#include "game/core/base/LevelDifficulties.h"

namespace kyv {

// What the in-game screens ask of the level being played: its difficulty, for the banner
// shown with the screen, the merge-all cheat, and (from the lose popup's paid revive) going
// back to play. The level controller takes this role.
class IIngameLevel {
  public:
    virtual ~IIngameLevel() = default;
    virtual LevelDifficulties IngameLevelDifficulty() const = 0;
    virtual void MergeAllPossible(bool isCheat) = 0;
    // The level's state back to Gameplay.
    virtual void ResumeGameplay() = 0;
};

// The level being played: a controller taking the role, else a shared object; or nullptr.
IIngameLevel* FindIngameLevel();

}  // namespace kyv
