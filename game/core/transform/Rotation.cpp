/*
 * Converts Euler angles to quaternions and back, and turns one quaternion towards another.
 * FromEuler and ToEuler share the product order qy * qx * qz, so the matrix entries read in
 * ToEuler hold only for that order. RotateTowards measures the gap with Angle and hands Slerp the
 * fraction of it to cover. Inputs are taken to be unit quaternions; only Slerp normalises its
 * result.
 */
#include "game/core/transform/Rotation.h"

#include <algorithm>
#include <cmath>

namespace kyv {
namespace {

constexpr float kSameOrientationDot = 1.0f - 0.000001f;

// The product applies b first and a second, so swapping the arguments gives a different rotation.
Rotation Multiply(const Rotation& a, const Rotation& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The axis must have length 1 for the result to be a unit quaternion. 90 degrees about y gives
// about (0, 0.707, 0, 0.707).
Rotation AboutAxis(float ax, float ay, float az, float degrees) {
    const float half = degrees * eng::kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

}  // namespace

Rotation Rotation::FromEuler(eng::Vec3 degrees) {
    // z first, then x, then y: q = qy * qx * qz.
    return Multiply(Multiply(AboutAxis(0, 1, 0, degrees.y), AboutAxis(1, 0, 0, degrees.x)),
                    AboutAxis(0, 0, 1, degrees.z));
}

eng::Vec3 Rotation::ToEuler() const {
    // Entries of the rotation matrix R = Ry * Rx * Rz that the three angles come from.
    const float r02 = 2.0f * (x * z + w * y);
    const float r12 = 2.0f * (y * z - w * x);
    const float r22 = 1.0f - 2.0f * (x * x + y * y);
    const float r10 = 2.0f * (x * y + w * z);
    const float r11 = 1.0f - 2.0f * (x * x + z * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-r12, -1.0f, 1.0f);
    eng::Vec3 euler;
    euler.x = std::asin(sinX) * eng::kRadToDeg;
    if (std::fabs(sinX) < 0.99999f) {
        euler.y = std::atan2(r02, r22) * eng::kRadToDeg;
        euler.z = std::atan2(r10, r11) * eng::kRadToDeg;
    } else {
        // Looking straight along y: only the sum of the y and z turns is defined.
        const float r00 = 1.0f - 2.0f * (y * y + z * z);
        const float r20 = 2.0f * (x * z - w * y);
        euler.y = std::atan2(-r20, r00) * eng::kRadToDeg;
        // With z fixed at 0, y alone carries the whole remaining turn.
        euler.z = 0.0f;
    }
    return euler;
}

float Rotation::Dot(const Rotation& a, const Rotation& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Rotation::Angle(const Rotation& from, const Rotation& to) {
    // q and -q are the same orientation, so the sign is dropped; the cap at 1 keeps acos defined.
    const float dot = std::min(std::fabs(Dot(from, to)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45 * 2 =
    // 90 degrees.
    return dot > kSameOrientationDot ? 0.0f : std::acos(dot) * 2.0f * eng::kRadToDeg;
}

Rotation Rotation::Slerp(const Rotation& from, const Rotation& to, float t) {
    Rotation target = to;
    float dot = Dot(from, to);
    if (dot < 0.0f) {
        // The same orientation with the opposite sign takes the shorter way.
        target = {-to.x, -to.y, -to.z, -to.w};
        dot = -dot;
    }
    float a;
    float b;
    // Close to parallel, sin(theta) nears 0 and the division loses its precision, so plain linear
    // weights are used; the normalisation below restores unit length.
    if (dot > 0.9995f) {
        a = 1.0f - t;
        b = t;
    } else {
        const float theta = std::acos(std::min(dot, 1.0f));
        const float sinTheta = std::sin(theta);
        a = std::sin((1.0f - t) * theta) / sinTheta;
        b = std::sin(t * theta) / sinTheta;
    }
    Rotation r{a * from.x + b * target.x, a * from.y + b * target.y, a * from.z + b * target.z,
               a * from.w + b * target.w};
    const float length = std::sqrt(Dot(r, r));
    if (length > 0.0f) {
        r = {r.x / length, r.y / length, r.z / length, r.w / length};
    }
    return r;
}

Rotation Rotation::RotateTowards(const Rotation& from, const Rotation& to, float maxDegrees) {
    const float angle = Angle(from, to);
    // This also keeps a zero angle out of the division below.
    if (angle == 0.0f) {
        return to;
    }
    // A gap of 90 degrees with a limit of 30 gives t = 1/3; the cap at 1 prevents overshooting.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace kyv
