#pragma once

namespace kyv {

// What the game field asks of the board's level (the level controller takes it).
class IBoardResultState {
  public:
    virtual ~IBoardResultState() = default;
    virtual bool IsWin() const = 0;
};

}  // namespace kyv
