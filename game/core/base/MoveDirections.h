#pragma once

namespace kyv {

// Which way a sliding page (and the camera that follows it) moves: the in-game tabs and the
// game field's camera slide share it.
enum class MoveDirections : int { RightToLeft = 0, LeftToRight = 1 };

}  // namespace kyv
