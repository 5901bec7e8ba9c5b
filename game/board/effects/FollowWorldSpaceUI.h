#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"

namespace eng {
class Camera;
class RectTransform;
class Transform;
}  // namespace eng

namespace kyv {

// A UI element that keeps a panel over a board object: the followed position (plus an
// upward offset) is projected with the board camera and placed in the follow field's
// rectangle. A panel that would stick out on the left, right or top of the field when it
// opens is hidden instead; one that sticks out at the bottom is shown.
class FollowWorldSpaceUI : public BaseMono {
  public:
    eng::RectTransform* followFieldRect = nullptr;
    eng::RectTransform* rectTransform = nullptr;
    eng::RectTransform* dialogRect = nullptr;

    // The board camera (the game field's main camera) and the camera of the UI canvas (null
    // for an overlay canvas).
    void Init(eng::Camera* mainCamera, eng::Camera* uiCamera);
    void StartFollow(bool isActive, eng::Transform* followingObject, float offset);
    void LogPosition() const;

    bool isInitialised() const { return _initialised; }

  protected:
    void LateUpdate() override;

  private:
    bool Project(eng::Vec3 world, eng::Vec2& local) const;

    eng::Camera* _mainCamera = nullptr;
    eng::Camera* _uiCamera = nullptr;
    bool _initialised = false;
    eng::WeakRef<eng::Transform> _followingObject;
    eng::Vec3 _offset{};
    eng::Vec2 _dialogHalfSize{};
};

}  // namespace kyv
