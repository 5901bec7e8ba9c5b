#pragma once

#include "engine/math/Vector.h"

namespace kyv {

// A unit quaternion for turning one orientation towards another. Euler angles (degrees)
// are applied about z first, then x, then y, the order the scene's Euler angles use.
struct Rotation {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Rotation FromEuler(eng::Vec3 degrees);
    eng::Vec3 ToEuler() const;

    static float Dot(const Rotation& a, const Rotation& b);
    // The angle between the two orientations in degrees; 0 when they are within a negligible
    // angle (the cosine of half the angle above 0.999999).
    static float Angle(const Rotation& from, const Rotation& to);
    // Turns `from` towards `to` by at most `maxDegrees`, along the shorter way.
    static Rotation RotateTowards(const Rotation& from, const Rotation& to, float maxDegrees);
    static Rotation Slerp(const Rotation& from, const Rotation& to, float t);
};

}  // namespace kyv
