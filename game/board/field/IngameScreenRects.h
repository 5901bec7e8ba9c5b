#pragma once

#include <array>

#include "engine/math/Vector.h"

namespace kyv {

// World corners of a screen rectangle: 0 bottom-left, 1 top-left, 2 top-right,
// 3 bottom-right.
using WorldCorners = std::array<eng::Vec3, 4>;

// What the game field reads of the in-game screen: whether it is shown, and the world
// corners of its four layout rectangles (the jar, the full line, the spawn band and the
// trash field).
class IIngameScreenRects {
  public:
    virtual ~IIngameScreenRects() = default;
    virtual bool IsActiveInHierarchy() const = 0;
    virtual WorldCorners MainRect() const = 0;
    virtual WorldCorners FullRect() const = 0;
    virtual WorldCorners SpawnRect() const = 0;
    virtual WorldCorners TrashRect() const = 0;
};

// Corners of an axis-aligned rectangle from its lower-left and upper-right points.
inline WorldCorners CornersOf(eng::Vec2 min, eng::Vec2 max, float z = 0.0f) {
    return {eng::Vec3{min.x, min.y, z}, eng::Vec3{min.x, max.y, z}, eng::Vec3{max.x, max.y, z},
            eng::Vec3{max.x, min.y, z}};
}

}  // namespace kyv
