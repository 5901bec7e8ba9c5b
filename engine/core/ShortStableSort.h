#pragma once

#include <iterator>
#include <utility>

namespace eng {

// Sorts a short range in place, equal elements kept in their order, without the buffer
// std::stable_sort takes from the heap: for the few to few dozen entries sorted on every
// pointer move (raycasters, their hits, the UI's sorting groups).
template <typename It, typename Less>
void ShortStableSort(It first, It last, Less less) {
    for (It i = first; i != last; ++i) {
        auto value = std::move(*i);
        It hole = i;
        while (hole != first && less(value, *std::prev(hole))) {
            *hole = std::move(*std::prev(hole));
            --hole;
        }
        *hole = std::move(value);
    }
}

}  // namespace eng
