#pragma once

namespace kyv {

// What the board does after each freeze of a theme box: while the freeze booster feature is
// on and the booster is not active, the freeze is counted in the player's record, and every
// tenth one opens the booster's shop popup (the count starting again). Returns whether the
// popup was opened.
bool CountFreezeForBoosterOffer();

}  // namespace kyv
