#pragma once

namespace kyv {

// The state of one theme, stored as its number in the player data's theme dictionary.
// Readers test for Decorated.
enum class CollectionState : int {
    Lock = 0,
    Unlock = 1,
    Done = 2,
    Decorated = 3,
};

// Whether a stored number is one of the four states.
constexpr bool IsDefinedCollectionState(int value) {
    return value >= static_cast<int>(CollectionState::Lock) &&
           value <= static_cast<int>(CollectionState::Decorated);
}

}  // namespace kyv
