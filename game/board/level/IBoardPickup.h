#pragma once

#include <string>

#include "game/persistence/records/StickerStateData.h"

namespace kyv {

class BaseItem;

// A special item (pick-up or bubble) on the board, as its board sees it.
class IBoardSpecialItem {
  public:
    virtual ~IBoardSpecialItem() = default;
    virtual BaseItem& Item() = 0;
    virtual StickerStateData ToStateData() const = 0;
    // Shows the trail of an item flying in (a normal item only) or hides it.
    virtual void ShowFlightTrail(bool shown) = 0;
};

// Makes special items: the type's template from the pool, set up for the level id. Until
// special items are part of the board, no maker is set and SpawnSpecialItem gives nothing.
class ISpecialItemMaker {
  public:
    virtual ~ISpecialItemMaker() = default;
    // The special item of `specialId` (with a drop position when `setSpawnPos`), or nullptr
    // when the id names no type.
    virtual IBoardSpecialItem* Make(const std::string& specialId, bool setSpawnPos) = 0;
    // Hands a special item back to the pool.
    virtual void Return(IBoardSpecialItem& specialItem) = 0;
};

}  // namespace kyv
