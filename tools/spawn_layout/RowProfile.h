#pragma once

#include <vector>

namespace spawn_layout {

// One copy whose position the profile fixes (an early or a late copy).
struct ListedCopy {
    int position = 0;
    int number = 0;
};

// One stretch of a row: its positions, the numbers of its wave and the copies of other waves
// that stand in it. Every other position of the stretch holds an own copy of its wave.
struct StretchProfile {
    int first = 0;
    int last = 0;
    int waveLow = 0;
    int waveHigh = 0;
    std::vector<ListedCopy> early;
    std::vector<ListedCopy> late;
};

// The profile of the row for one sticker count.
struct RowProfile {
    int stickerCount = 0;
    bool irregular = false;
    std::vector<StretchProfile> stretches;
};

// Profiles of all 39 rows, in sticker-count order 7..45.
const std::vector<RowProfile>& AllProfiles();

// The profile for a sticker count in 7..45.
const RowProfile& ProfileFor(int stickerCount);

}  // namespace spawn_layout
