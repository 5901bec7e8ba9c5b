#pragma once

#include <map>
#include <vector>

namespace spawn_orders_test {

// A copy that stands outside its wave's stretch, at a fixed position.
struct PlacedCopy {
    int position = 0;
    int number = 0;
    bool operator==(const PlacedCopy&) const = default;
};

// One stretch as the published profile gives it.
struct ExpectedStretch {
    int first = 0;
    int last = 0;
    int waveLow = 0;
    int waveHigh = 0;
    std::vector<PlacedCopy> early;
    std::vector<PlacedCopy> late;
};

// Published profiles of all 39 rows, keyed by sticker count.
const std::map<int, std::vector<ExpectedStretch>>& ExpectedProfiles();

// The rows that are not laid on the stretch grid.
bool IsIrregular(int stickerCount);

}  // namespace spawn_orders_test
