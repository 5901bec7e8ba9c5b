#pragma once

#include <vector>

#include "tools/spawn_layout/RowLayout.h"

namespace spawn_layout {

// One maximal run of equal numbers.
struct Run {
    int start = 0;
    int length = 0;
};

// The order measures of a candidate row, computed in one pass set. Positions and numbers count
// from 1; a value of 0 means "none".
struct RowEvaluation {
    std::vector<int> firstCopy;
    std::vector<int> eighthCopy;
    std::vector<int> firstOwn;
    std::vector<int> lastOwn;
    std::vector<int> openAfter;         // numbers open right after each position
    std::vector<int> runLengthFrom;     // length of the run that starts at a position, else 0
    std::vector<int> widestOwnGapIn;    // per stretch, over own copies of its wave
    std::vector<int> copiesInJoinPart;  // per number, copies in the grid's last stretch
    std::vector<Run> runs;
    int maxOpen = 0;
    int widestOwnGap = 0;
    int widestCopyGap = 0;
    int firstRepeat = 0;
    int distinctInFirstTen = 0;
    int maxInTen = 0;
};

void Evaluate(const RowLayout& layout, const std::vector<int>& row, RowEvaluation& out);

}  // namespace spawn_layout
