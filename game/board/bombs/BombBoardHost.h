#pragma once

#include <vector>

namespace kyv {

class Bomb;
class Item;

// What a bomb asks of the board that holds it, beside the item-board operations every board
// object uses: the numbered pieces an explosion may burn, and its own removal.
class IBombBoardHost {
  public:
    virtual ~IBombBoardHost() = default;
    // The numbered pieces on the board now (a copy the bomb may reorder).
    virtual std::vector<Item*> NumberedPieces() = 0;
    // Takes the bomb out of the board's bomb list and back to the pool.
    virtual void RemoveBomb(Bomb& bomb) = 0;
};

}  // namespace kyv
