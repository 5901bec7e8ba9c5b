/*
 * Sums segment lengths, starting at index 1 so that each point pairs with its predecessor.
 */
#include "game/core/transform/VectorUtils.h"

#include <cstddef>

namespace kyv {

float VectorUtils::CalculateDistance(std::span<const eng::Vec3> path) {
    float total = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        total += eng::Vec3::Distance(path[i - 1], path[i]);
    }
    return total;
}

}  // namespace kyv
