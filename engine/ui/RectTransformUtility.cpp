/*
 * Carries a screen point to world space, then through the rectangle's inverse transform into local
 * units, where the containment test compares it with rect(). Without a camera, screen and world
 * coordinates are the same numbers.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vec2 screenPoint,
                                                              const Camera* camera,
                                                              Vec3& worldPoint) {
    Vec3 world = camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f})
                        : Vec3{screenPoint.x, screenPoint.y, 0.0f};
    // The point takes the rectangle's own depth, whatever z the camera conversion gave.
    world.z = rect.position().z;
    worldPoint = world;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vec2 screenPoint,
                                                              const Camera* camera,
                                                              Vec2& localPoint) {
    localPoint = {};
    rect.GetWorldCorners();  // places the rectangle from its anchors
    // A collapsed matrix has no usable inverse. The test comes after the placing above because
    // that can change the matrix; on failure localPoint stays zero.
    if (std::fabs(rect.localToWorld().Determinant()) < 1e-12f) {
        return false;
    }
    Vec3 world;
    ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world);
    localPoint = rect.InverseTransformPoint(world).xy();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* camera) {
    Vec2 local;
    // A collapsed rectangle contains no point, since the failed conversion ends the test.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 worldPoint) {
    if (camera == nullptr) {
        return worldPoint.xy();
    }
    return camera->WorldToScreenPoint(worldPoint).xy();
}

}  // namespace eng
