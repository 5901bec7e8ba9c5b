#pragma once

#include "game/board/level/IBoardLootBox.h"

namespace kyv {

// The board's loot-box maker: boxes from the pool, set up with their level's row of the
// loot-box module (a default row without it), and handed back when they leave the board.
class LootBoxMaker : public ILootBoxMaker {
  public:
    IBoardLootBox* Make(int level, const std::optional<LootBoxStateData>& state) override;
    void Return(IBoardLootBox& lootBox) override;
};

}  // namespace kyv
