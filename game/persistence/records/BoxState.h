#pragma once

namespace kyv {

// The state of a theme box on the board, stored as its number in the box's save record.
enum class BoxState : int {
    Open = 0,
    Lock = 1,
    Freeze = 2,
    Done = 3,
    Spawn = 4,
    Loading = 5,
};

}  // namespace kyv
