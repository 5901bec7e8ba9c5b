/*
 * Declares the limits and the drag state shared by the pan, clamp and zoom methods. canInteractBg
 * gates the press test and ClampCamera: it is off after OnEnable, on after DoEntranceCamera and
 * off again from DoExitCamera. The picture's bounds are taken in InitStart alone, so a background
 * changed later leaves the old limits in force.
 */
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/base/BaseMono.h"
#include "game/core/host/ControllerInterfaces.h"

namespace eng {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace kyv {

// The paste mode's sticker cameras: their entrance and exit moves, and the pan limits the
// picture sets them.
class CameraPanZoomClamp : public BaseMono, public KYV::IGroup {
  public:
    static constexpr float CAMERA_ANIMATION_DURATION = 1.0f;
    // World units the view may show past each edge of the picture; ClampCamera and maxZoom must
    // use the same values to agree.
    static constexpr float EXTRA_PADDING_LEFT_X = 2.0f;
    static constexpr float EXTRA_PADDING_RIGHT_X = 2.0f;
    static constexpr float EXTRA_PADDING_TOP_Y = 1.0f;
    static constexpr float EXTRA_PADDING_BOTTOM_Y = 5.0f;
    // Screen height over width at which GetOrthoSize returns defaultOrthoSize unchanged.
    static constexpr float DefaultRatio = 2.2222223f;

    eng::WeakRef<eng::SpriteRenderer> backgroundRenderer;
    eng::WeakRef<eng::GameObject> holder;
    std::vector<eng::WeakRef<eng::Camera>> stickerCams;
    float moveSpeed = 0.5f;
    float panSmoothSpeed = 10.0f;
    float defaultOrthoSize = 9.0f;

    void LocateGroup() override;

    void DoEntranceCamera();
    eng::Sequence DoExitCamera(float delay);
    void HandlePan();
    void ClampCamera();
    float GetOrthoSize() const;

    float MaxZoom() const { return maxZoom; }
    bool CanInteractBg() const { return canInteractBg; }
    bool IsDraggingUI() const { return isDraggingUI; }

  protected:
    void InitStart() override;
    void OnEnable() override;
    void Update() override;

  private:
    eng::Camera* Reference() const;
    bool PointerWorld(eng::Vec3& point) const;

    float maxZoom = 0.0f;
    eng::Bounds bgBounds{};
    bool canInteractBg = false;
    bool isDraggingUI = false;
    bool touchWasDown = false;
    eng::Vec3 dragOrigin{};
    // Where HandlePan is easing to; the camera lags behind it and keeps gliding after release.
    eng::Vec3 targetPosition{};
    bool isDragging = false;
};

}  // namespace kyv
