#pragma once

#include <optional>

#include "game/persistence/records/LootBoxStateData.h"

namespace kyv {

class BaseItem;

// A loot box on the board, as its board sees it.
class IBoardLootBox {
  public:
    virtual ~IBoardLootBox() = default;
    virtual BaseItem& Item() = 0;
    virtual LootBoxStateData ToStateData() const = 0;
};

// Makes loot boxes: the template from the pool, set up for a level and, for a box coming
// back from a save, its saved state. Until loot boxes are part of the board, no maker is set
// and the saved boxes are carried from save to save unchanged.
class ILootBoxMaker {
  public:
    virtual ~ILootBoxMaker() = default;
    virtual IBoardLootBox* Make(int level, const std::optional<LootBoxStateData>& state) = 0;
    // Hands a loot box back to the pool.
    virtual void Return(IBoardLootBox& lootBox) = 0;
};

}  // namespace kyv
