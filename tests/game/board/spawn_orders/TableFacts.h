#pragma once

#include <map>
#include <vector>

#include "tests/game/board/spawn_orders/RowFacts.h"

namespace spawn_orders_test {

// The stored row for a sticker count, as plain numbers.
std::vector<int> TableRow(int stickerCount);

// The profile a row gives back: found by the grid and merge rule for a regular row, counted
// against the published stretches for an irregular one.
std::vector<FoundStretch> FindRowProfile(int stickerCount, const std::vector<int>& row);

// Facts of all 39 stored rows, keyed by sticker count.
const std::map<int, RowFacts>& TableFacts();

}  // namespace spawn_orders_test
