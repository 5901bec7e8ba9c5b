#pragma once

#include <algorithm>

#include "engine/math/Vector.h"

namespace eng {

// An axis-aligned box given by its centre and half size (extents).
struct Bounds {
    Vec3 center{};
    Vec3 extents{};

    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }

    static constexpr Bounds FromMinMax(Vec3 lo, Vec3 hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    constexpr bool Contains(Vec3 p) const {
        Vec3 lo = min();
        Vec3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Grows the box so that it holds `p`.
    void Encapsulate(Vec3 p) {
        Vec3 lo = min();
        Vec3 hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = FromMinMax(lo, hi);
    }
    // The x-y footprint as a rectangle.
    constexpr Rect ToRect() const {
        Vec3 lo = min();
        return {lo.x, lo.y, extents.x * 2.0f, extents.y * 2.0f};
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace eng
