/*
 * Changes single position or rotation components by reading the whole vector, replacing one entry
 * and writing it back. SetRotateZ goes through quaternions instead and advances by one frame's
 * step per call, so it has to be called each frame until the target is reached. GetScaleSpriteFit
 * divides the area computed by GetSizeGridsFit by the sprite's bounds.
 */
#include "game/core/transform/TransformHelper.h"

#include <utility>

#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "game/core/transform/Rotation.h"

namespace kyv {

namespace {

// Replaces one component (0 = x, 1 = y, 2 = z) of a transform's world position, local
// position or world Euler angles.
void SetPositionAxis(eng::Transform& transform, int axis, float value) {
    eng::Vec3 p = transform.position();
    p[axis] = value;
    transform.SetPosition(p);
}

void SetLocalPositionAxis(eng::Transform& transform, int axis, float value) {
    eng::Vec3 p = transform.localPosition();
    p[axis] = value;
    transform.SetLocalPosition(p);
}

// The other two angles are written back just as the transform reports them.
void SetEulerAxis(eng::Transform& transform, int axis, float angle) {
    eng::Vec3 e = transform.eulerAngles();
    e[axis] = angle;
    transform.SetEulerAngles(e);
}

}  // namespace

void TransformHelper::SetX(eng::Transform& transform, float value) {
    SetPositionAxis(transform, 0, value);
}
void TransformHelper::SetY(eng::Transform& transform, float value) {
    SetPositionAxis(transform, 1, value);
}
void TransformHelper::SetZ(eng::Transform& transform, float value) {
    SetPositionAxis(transform, 2, value);
}
void TransformHelper::SetLocalX(eng::Transform& transform, float value) {
    SetLocalPositionAxis(transform, 0, value);
}
void TransformHelper::SetLocalY(eng::Transform& transform, float value) {
    SetLocalPositionAxis(transform, 1, value);
}
void TransformHelper::SetLocalZ(eng::Transform& transform, float value) {
    SetLocalPositionAxis(transform, 2, value);
}
void TransformHelper::SetRotateX(eng::Transform& transform, float angle) {
    SetEulerAxis(transform, 0, angle);
}
void TransformHelper::SetRotateY(eng::Transform& transform, float angle) {
    SetEulerAxis(transform, 1, angle);
}

// The target has x and y at 0, so a tilt about those axes is turned away along with the z change.
void TransformHelper::SetRotateZ(eng::Transform& transform, float angleZ) {
    const eng::Vec3 target{0.0f, 0.0f, angleZ};
    const Rotation from = Rotation::FromEuler(transform.eulerAngles());
    const Rotation to = Rotation::FromEuler(target);
    const float angle = Rotation::Angle(from, to);
    // A frame of 0.01 s allows 15 degrees, so a 40-degree turn leaves 25, then 10, and the third
    // call lands on the target. With a scaled frame time of 0 the rotation stays where it is.
    const float maxStep = kRotateDegreesPerSecond * eng::Time::deltaTime();
    if (angle == 0.0f || maxStep >= angle) {
        transform.SetEulerAngles(target);
        return;
    }
    transform.SetEulerAngles(Rotation::RotateTowards(from, to, maxStep).ToEuler());
}

// Gaps are a fraction of the cell size: 3 columns of width 2 with space 0.5 give 6 + 2 * 2 * 0.5 =
// 8. Both counts should be at least 1, as count - 1 is the number of gaps.
eng::Vec3 TransformHelper::GetSizeGridsFit(eng::Vec2 gridSize, int width, int height, float space) {
    return {gridSize.x * width + gridSize.x * (width - 1) * space,
            gridSize.y * height + gridSize.y * (height - 1) * space, 0.0f};
}

eng::Vec3 TransformHelper::GetScaleSpriteFit(const eng::Sprite* sprite, eng::Vec2 gridSize,
                                             int width, int height, float space, float angleZ) {
    // A null sprite becomes a zero size and so takes the same error path as an empty one, which
    // also guards the divisions below.
    const eng::Vec3 size = sprite != nullptr ? sprite->bounds().size() : eng::Vec3{};
    if (size.x == 0.0f || size.y == 0.0f) {
        eng::Log::Error("TransformHelper.GetScaleSpriteFit: no sprite size");
        return eng::Vec3::One();
    }
    const eng::Vec3 fit = GetSizeGridsFit(gridSize, width, height, space);
    float first = fit.x;
    float second = fit.y;
    // The scale acts along the sprite's own axes, which a quarter turn exchanges: an 8 x 4 area
    // and a 2 x 2 sprite give (2, 4) instead of (4, 2). The comparison is exact, so 89.9 or 450
    // does not swap.
    if (angleZ == 90.0f || angleZ == 270.0f || angleZ == -90.0f) {
        std::swap(first, second);
    }
    return {first / size.x, second / size.y, 1.0f};
}

}  // namespace kyv
