#pragma once

#include "engine/math/Vector.h"

namespace eng {

// A half-line in world space: the points origin + direction * t for t >= 0.
struct Ray {
    Vec3 origin;
    Vec3 direction{0.0f, 0.0f, 1.0f};

    Vec3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

}  // namespace eng
