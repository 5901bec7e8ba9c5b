#pragma once

#include <vector>

#include "tools/spawn_layout/RowProfile.h"

namespace spawn_layout {

// What a row's profile fixes, indexed for the search: positions count from 1, stretches and
// numbers too (index 0 of every vector is unused).
struct RowLayout {
    int stickerCount = 0;
    int length = 0;
    int stretchCount = 0;
    bool irregular = false;
    // Final stretch formed by joining the grid's last stretch to the one before it.
    bool joined = false;
    // First position of the grid's last stretch inside a joined final stretch.
    int joinSplit = 0;

    std::vector<int> stretchFirst;
    std::vector<int> stretchLast;
    std::vector<int> waveLow;
    std::vector<int> waveHigh;
    std::vector<int> stretchOfPosition;
    std::vector<int> waveOfNumber;
    // Early or late copy fixed by the profile at a position; 0 where an own copy goes.
    std::vector<int> listedNumber;
    std::vector<bool> hasEarlyCopies;
    // Copies of each number in each stretch, as the profile fixes them: [number][stretch].
    std::vector<std::vector<int>> copiesInStretch;

    int StretchLength(int stretch) const {
        return stretchLast[stretch] - stretchFirst[stretch] + 1;
    }
    bool IsOwn(int position, int number) const {
        return stretchOfPosition[position] == waveOfNumber[number];
    }
};

RowLayout MakeLayout(const RowProfile& profile);

}  // namespace spawn_layout
