#pragma once

#include "engine/math/Vector.h"

namespace eng {
class Camera;
class Canvas;
class Image;
class RectTransform;
class Transform;
}  // namespace eng

namespace kyv {

// Transform set-ups of the module layer and the conversions between the gameplay world and
// the UI. In the conversions `cam3D` is the camera that sees the world and `cam2D` the one
// that sees the UI canvas (null for an overlay canvas).
class TransformUtils {
  public:
    // The physics layer that GetWorldPositionFromUI casts against.
    static constexpr const char* kGroundLayer = "Ground";

    TransformUtils() = delete;

    // Local position 0, local rotation none, local scale 1.
    static void ResetLocal(eng::Transform& transform);
    // Adds `euler` degrees to the local Euler y angle.
    static void AddLocalYEuler(eng::Transform& transform, float euler);

    // The world point on the screen as `cam3D` shows it, as a local point of the UI
    // rectangle `parentTransform` seen by `cam2D`.
    static eng::Vec2 GetLocalAnchorPos(eng::Vec3 position,
                                       const eng::RectTransform& parentTransform,
                                       const eng::Camera& cam3D, const eng::Camera* cam2D);
    // The UI point on the screen as `cam2D` shows it, as a world point on the plane of
    // `parentTransform` seen by `cam3D`.
    static eng::Vec3 GetWorldFromUI(eng::Vec3 position, const eng::RectTransform& parentTransform,
                                    const eng::Camera& cam3D, const eng::Camera* cam2D);
    // The UI element's screen point (through `uiCamera`, null for an overlay) cast from
    // `mainCamera` into the world against the "Ground" layer; the hit point, or the origin
    // with the error "No ground intersection found!" when nothing is hit. The in-game group
    // supplies its two cameras.
    static eng::Vec3 GetWorldPositionFromUI(const eng::Image& uiImage, const eng::Camera* uiCamera,
                                            const eng::Camera& mainCamera);
    // Sizes the UI rectangle (keeping its anchors) to cover the world rectangle of
    // `worldSize` centred on the world origin as `gameplayCam` shows it, in canvas units.
    static void MatchUIToWorldBounds(eng::RectTransform& rt, eng::Vec2 worldSize,
                                     const eng::Camera& gameplayCam, const eng::Canvas& uiCanvas);
};

}  // namespace kyv
