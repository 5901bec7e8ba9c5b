#pragma once

#include <cmath>

namespace eng {

// One frame of a released scroll's glide along one axis: the speed (units per second) falls
// by `decelerationRate` per second, and stops below one unit per second. Shared by the
// scroll views so that their scrolling feels the same.
inline float InertiaStep(float velocity, float decelerationRate, float dt) {
    velocity *= std::pow(decelerationRate, dt);
    return std::fabs(velocity) < 1.0f ? 0.0f : velocity;
}

}  // namespace eng
