#pragma once

#include "engine/math/Vector.h"

namespace eng {
class Sprite;
class Transform;
}  // namespace eng

namespace kyv {

// Setters of single position and rotation components, and the sizes of sprites fitted to
// grids of cells.
class TransformHelper {
  public:
    // Degrees per second of scaled time that SetRotateZ turns at most.
    static constexpr float kRotateDegreesPerSecond = 1500.0f;

    TransformHelper() = delete;

    // One component of the world position.
    static void SetX(eng::Transform& transform, float value);
    static void SetY(eng::Transform& transform, float value);
    static void SetZ(eng::Transform& transform, float value);
    // One component of the local position.
    static void SetLocalX(eng::Transform& transform, float value);
    static void SetLocalY(eng::Transform& transform, float value);
    static void SetLocalZ(eng::Transform& transform, float value);
    // One component of the world Euler angles (degrees).
    static void SetRotateX(eng::Transform& transform, float angle);
    static void SetRotateY(eng::Transform& transform, float angle);

    // One step of turning the world rotation towards (0, 0, angleZ): at most 1500 degrees
    // times this frame's scaled time. Once the two are within a negligible angle (or the
    // step reaches the target) the target is set exactly.
    static void SetRotateZ(eng::Transform& transform, float angleZ);

    // The size of `width` x `height` cells of `gridSize` with gaps of `space` cells
    // between them: (w·n + w·(n-1)·space, h·m + h·(m-1)·space, 0).
    static eng::Vec3 GetSizeGridsFit(eng::Vec2 gridSize, int width, int height, float space);
    // The scale that makes the sprite cover that grid size; for angleZ 90, 270 or -90 the
    // width and height are swapped first. A missing sprite or one of zero size logs an error
    // and gives scale 1.
    static eng::Vec3 GetScaleSpriteFit(const eng::Sprite* sprite, eng::Vec2 gridSize, int width,
                                       int height, float space, float angleZ);
};

}  // namespace kyv
