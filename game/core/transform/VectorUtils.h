#pragma once

#include <span>

#include "engine/math/Vector.h"

namespace kyv {

class VectorUtils {
  public:
    VectorUtils() = delete;

    // The length of the path through the points: the sum of the straight distances between
    // consecutive points; 0 for fewer than two points.
    static float CalculateDistance(std::span<const eng::Vec3> path);
};

}  // namespace kyv
