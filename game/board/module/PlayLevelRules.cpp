/*
 * Small rules that decide which levels and counts get a numbered analytics event.
 */
#include "game/board/module/PlayLevelRules.h"

#include <algorithm>
#include <string>

namespace kyv {

bool IsDecimalMilestoneLevel(int level) {
    const std::size_t digits = std::to_string(level).size();
    long long power = 1;
    // Runs once per digit after the first: 250 has three digits, so power is 100 and the remainder
    // 50 fails, while 300 passes.
    for (std::size_t i = 1; i < digits; ++i) {
        power *= 10;
    }
    return level % power == 0;
}

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace kyv
