#pragma once

#include <cmath>

#include "engine/math/Vector.h"

namespace eng {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty), with z carried through as an
// offset. Transforms compose these; the world is drawn in the x-y plane.
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f, tz = 0.0f;

    static Affine2D Identity() { return {}; }

    // Translation, then rotation about z (degrees), then scale. Rotations about x and y
    // are drawn as their orthographic projection: they shrink the y and x axes by their
    // cosines (a half turn about y mirrors the object).
    static Affine2D TRS(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
        float sx = scale.x * std::cos(eulerDegrees.y * kDegToRad);
        float sy = scale.y * std::cos(eulerDegrees.x * kDegToRad);
        float r = eulerDegrees.z * kDegToRad;
        float cs = std::cos(r);
        float sn = std::sin(r);
        Affine2D m;
        m.a = cs * sx;
        m.b = sn * sx;
        m.c = -sn * sy;
        m.d = cs * sy;
        m.tx = position.x;
        m.ty = position.y;
        m.tz = position.z;
        return m;
    }

    Affine2D operator*(const Affine2D& o) const {
        Affine2D m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        m.tz = tz + o.tz;
        return m;
    }

    Vec3 TransformPoint(Vec3 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz};
    }
    Vec2 TransformPoint(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 TransformVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    float Determinant() const { return a * d - b * c; }

    Affine2D Inverse() const {
        float det = Determinant();
        Affine2D m;
        if (std::fabs(det) < 1e-12f) {
            // A collapsed axis has no inverse; return the translation-only inverse.
            m.tx = -tx;
            m.ty = -ty;
            m.tz = -tz;
            return m;
        }
        float inv = 1.0f / det;
        m.a = d * inv;
        m.b = -b * inv;
        m.c = -c * inv;
        m.d = a * inv;
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        m.tz = -tz;
        return m;
    }

    // Rotation about z in degrees of the x axis.
    float RotationDegrees() const { return std::atan2(b, a) * kRadToDeg; }
    Vec2 Scale() const {
        float sx = std::sqrt(a * a + b * b);
        float sy = std::sqrt(c * c + d * d);
        if (Determinant() < 0) {
            sy = -sy;
        }
        return {sx, sy};
    }
};

}  // namespace eng
