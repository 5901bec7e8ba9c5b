/*
 * Holds the fixed rows as function-local statics and selects one by sticker count, so the returned
 * reference stays valid after the call and no row is copied.
 */
#include "tools/spawn_layout/GivenRows.h"

namespace spawn_layout {

const std::vector<int>& GivenRow(int stickerCount) {
    // Entries start at index 0 here. The 56 entries are eight copies of each number from 1 to 7;
    // the rows for 9 and 10 likewise have 72 and 80 entries.
    static const std::vector<int> row7 = {6, 3, 1, 1, 1, 1, 5, 3, 4, 1, 1, 2, 3, 4, 1, 3, 3, 2, 1,
                                          4, 7, 4, 6, 2, 6, 6, 5, 2, 4, 4, 3, 5, 6, 4, 5, 7, 4, 5,
                                          2, 7, 3, 5, 3, 2, 2, 2, 5, 5, 6, 6, 7, 7, 6, 7, 7, 7};
    static const std::vector<int> row9 = {1, 2, 1, 1, 2, 1, 1, 2, 3, 2, 4, 3, 6, 4, 4, 3, 1, 5,
                                          5, 9, 9, 2, 4, 1, 9, 5, 3, 5, 1, 2, 4, 3, 5, 2, 6, 4,
                                          3, 7, 6, 4, 5, 6, 4, 7, 7, 8, 7, 6, 7, 2, 5, 5, 6, 8,
                                          7, 8, 8, 9, 7, 9, 3, 6, 8, 3, 8, 9, 6, 7, 9, 9, 8, 8};
    static const std::vector<int> row10 = {
        3, 5, 5, 5, 5, 1, 4,  5, 5, 4,  1, 2, 3,  4, 2, 2,  1, 1, 4, 3, 1, 2,  4,  2,  3, 3, 3,
        4, 1, 1, 5, 3, 2, 1,  2, 4, 4,  2, 3, 5,  8, 7, 8,  6, 6, 8, 8, 8, 8,  7,  10, 6, 7, 6,
        8, 9, 7, 9, 9, 9, 10, 6, 7, 10, 6, 6, 10, 7, 9, 10, 9, 7, 9, 9, 6, 10, 10, 7,  8, 10};
    // Other counts share this empty vector, so callers must test for empty before indexing.
    static const std::vector<int> none;
    switch (stickerCount) {
        case 7:
            return row7;
        case 9:
            return row9;
        case 10:
            return row10;
        default:
            return none;
    }
}

}  // namespace spawn_layout
