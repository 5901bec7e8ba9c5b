#pragma once

#include "engine/math/Vector.h"

namespace eng {

class Camera;
class RectTransform;

// Conversions between screen points and UI rectangles. `camera` is the camera that sees
// the rectangle's canvas, or null for overlay canvases (screen pixels are world units).
class RectTransformUtility {
  public:
    // The point on the rectangle's plane under a screen point, in its local units. False
    // when the rectangle is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const Camera* camera, Vec3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const Camera* camera);
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 worldPoint);
};

}  // namespace eng
