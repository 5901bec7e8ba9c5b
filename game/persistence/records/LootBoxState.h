#pragma once

namespace kyv {

// The state of a loot box on the board, stored as its number in the loot box's save record.
enum class LootBoxState : int {
    LockBubble = 0,
    WaitTime = 1,
    Unlock = 2,
};

}  // namespace kyv
