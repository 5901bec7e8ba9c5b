/*
 * Tells a normal item on the board from a bubble.
 */
#pragma once

namespace kyv {

enum class SpecialItemState {
    Normal = 0,
    Bubble = 1,
};

}  // namespace kyv
