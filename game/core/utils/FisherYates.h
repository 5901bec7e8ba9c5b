#pragma once

#include <cstddef>
#include <utility>

#include "game/core/utils/SeededRandom.h"

namespace kyv {

// Shuffles in place from the end: for n = count down to 2, k := rng.Next(n), then the
// elements at k and n - 1 swap places. Draws exactly count - 1 numbers (none for 0 or 1
// elements). `List` is anything indexable with a size().
template <typename List>
void FisherYatesShuffle(List& list, SeededRandom& rng) {
    using std::swap;
    for (std::size_t n = list.size(); n > 1; --n) {
        std::size_t k = static_cast<std::size_t>(rng.Next(static_cast<int>(n)));
        swap(list[k], list[n - 1]);
    }
}

}  // namespace kyv
