#pragma once

#include <vector>

namespace kyv {

// Whether a level has an analytics event of its own by the decimal rule: the level is a
// multiple of 10 to the power of (its decimal digits − 1), so 1 to 9, then 10, 20, … 90,
// then 100, 200, … 900, then 1000, 2000 and so on.
bool IsDecimalMilestoneLevel(int level);

bool Contains(const std::vector<int>& values, int value);

}  // namespace kyv
