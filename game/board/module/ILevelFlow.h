#pragma once

#include <memory>

namespace kyv {

class LevelData;

// What the game module asks of the board's owner (the level controller), found in the
// shared registry by this role: build the board or re-enter the built one for a new game,
// and whether the level ended in its Win state.
class ILevelFlow {
  public:
    virtual ~ILevelFlow() = default;
    virtual void CreateLevel(const std::shared_ptr<LevelData>& levelData) = 0;
    virtual bool IsWin() const = 0;
};

}  // namespace kyv
