/*
 * Resets or adjusts local transforms and carries points between the gameplay world and the UI by
 * way of the screen. Each point conversion projects with the camera that sees the source, then
 * goes back from the screen point to a rectangle or, through a physics ray, to the ground.
 * MatchUIToWorldBounds projects two opposite corners and turns their screen distance into canvas
 * units.
 */
#include "game/core/transform/TransformUtils.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace kyv {

void TransformUtils::ResetLocal(eng::Transform& transform) {
    transform.SetLocalPosition({});
    transform.SetLocalEulerAngles({});
    transform.SetLocalScale(eng::Vec3::One());
}

// The x and z angles are written back as read; only y changes.
void TransformUtils::AddLocalYEuler(eng::Transform& transform, float euler) {
    eng::Vec3 e = transform.localEulerAngles();
    e.y += euler;
    transform.SetLocalEulerAngles(e);
}

eng::Vec2 TransformUtils::GetLocalAnchorPos(eng::Vec3 position,
                                            const eng::RectTransform& parentTransform,
                                            const eng::Camera& cam3D, const eng::Camera* cam2D) {
    const eng::Vec3 screen = cam3D.WorldToScreenPoint(position);
    // Zeroed beforehand, so the result is defined even if the call leaves it unwritten.
    eng::Vec2 local{};
    eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentTransform, screen.xy(),
                                                                  cam2D, local);
    return local;
}

eng::Vec3 TransformUtils::GetWorldFromUI(eng::Vec3 position,
                                         const eng::RectTransform& parentTransform,
                                         const eng::Camera& cam3D, const eng::Camera* cam2D) {
    const eng::Vec2 screen = eng::RectTransformUtility::WorldToScreenPoint(cam2D, position);
    eng::Vec3 world{};
    // The screen point is cast through the gameplay camera, not the UI one, so the result lies
    // where cam3D shows that same point.
    eng::RectTransformUtility::ScreenPointToWorldPointInRectangle(parentTransform, screen, &cam3D,
                                                                  world);
    return world;
}

eng::Vec3 TransformUtils::GetWorldPositionFromUI(const eng::Image& uiImage,
                                                 const eng::Camera* uiCamera,
                                                 const eng::Camera& mainCamera) {
    const eng::Vec2 screen =
        eng::RectTransformUtility::WorldToScreenPoint(uiCamera, uiImage.transform().position());
    // The mask holds the ground layer alone, so colliders on other layers in front of it do not
    // block the ray.
    const eng::RaycastHit2D hit = eng::Physics2D::GetRayIntersection(
        mainCamera.ScreenPointToRay(screen), eng::Physics2D::kInfinity,
        eng::LayerMask::GetMask({kGroundLayer}));
    if (!hit) {
        eng::Log::Error("No ground intersection found!");
        return {};
    }
    // The 2D hit point has no depth, so z is set to 0.
    return eng::Vec3(hit.point, 0.0f);
}

void TransformUtils::MatchUIToWorldBounds(eng::RectTransform& rt, eng::Vec2 worldSize,
                                          const eng::Camera& gameplayCam,
                                          const eng::Canvas& uiCanvas) {
    // Both corners lie on the plane z = 0: a world size of 10 x 6 gives (-5, -3) and (5, 3).
    const eng::Vec3 min = gameplayCam.WorldToScreenPoint({-worldSize.x / 2, -worldSize.y / 2, 0});
    const eng::Vec3 max = gameplayCam.WorldToScreenPoint({worldSize.x / 2, worldSize.y / 2, 0});
    const float scale = uiCanvas.scaleFactor();
    // The scale is a divisor below; on 0 the rectangle keeps its present size.
    if (scale == 0.0f) {
        eng::Log::Error("TransformUtils.MatchUIToWorldBounds: canvas scale factor is 0");
        return;
    }
    // 600 screen pixels at a scale factor of 2 become 300 canvas units. The absolute value keeps
    // the size positive even if the camera shows the corners mirrored.
    rt.SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal,
                                 std::fabs(max.x - min.x) / scale);
    rt.SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical,
                                 std::fabs(max.y - min.y) / scale);
}

}  // namespace kyv
