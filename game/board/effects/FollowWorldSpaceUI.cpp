/*
 * Keeps a UI panel over a board object by projecting the object's world position to the screen and
 * from there into the follow field's local space. Init has to come first, since projection fails
 * without the board camera. StartFollow then decides whether the panel opens and plays its pop-in,
 * and LateUpdate places it each frame while the target exists.
 */
#include "game/board/effects/FollowWorldSpaceUI.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace kyv {

void FollowWorldSpaceUI::Init(eng::Camera* mainCamera, eng::Camera* uiCamera) {
    _mainCamera = mainCamera;
    _uiCamera = uiCamera;
    _initialised = mainCamera != nullptr;
    if (dialogRect != nullptr) {
        // The size is measured once here; a dialog resized later needs another Init for the edge
        // test to stay right.
        const eng::Rect r = dialogRect->rect();
        _dialogHalfSize = {r.width * 0.5f, r.height * 0.5f};
    }
}

bool FollowWorldSpaceUI::Project(eng::Vec3 world, eng::Vec2& local) const {
    if (!_initialised || followFieldRect == nullptr) {
        return false;
    }
    const eng::Vec2 screen = eng::RectTransformUtility::WorldToScreenPoint(_mainCamera, world);
    return eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*followFieldRect, screen,
                                                                         _uiCamera, local);
}

void FollowWorldSpaceUI::StartFollow(bool isActive, eng::Transform* followingObject, float offset) {
    gameObject().SetActive(isActive);
    if (!isActive) {
        // Closing leaves the earlier target and offset in place.
        return;
    }
    _followingObject = eng::WeakRef<eng::Transform>(followingObject);
    _offset = {0.0f, offset, 0.0f};
    eng::Vec2 local;
    // With no target or a failed projection the edge test is skipped and the panel opens.
    if (followingObject != nullptr && Project(followingObject->position() + _offset, local)) {
        const eng::Rect field = followFieldRect->rect();
        // The test measures from the field's centre: a field 1000 wide and a dialog 300 wide hide
        // the panel once local x passes 350 either way.
        const float halfW = field.width * 0.5f;
        const float halfH = field.height * 0.5f;
        // No test against the bottom edge.
        if (local.x + _dialogHalfSize.x > halfW || local.x - _dialogHalfSize.x < -halfW ||
            local.y + _dialogHalfSize.y > halfH) {
            gameObject().SetActive(false);
            return;
        }
    }
    if (dialogRect != nullptr) {
        // Ends a pop-in still running from an earlier call, which would otherwise fight the new
        // one over the scale.
        eng::KillTweens(*dialogRect);
        dialogRect->SetLocalScale({0.0f, 0.0f, 0.0f});
        eng::ScaleTo(*dialogRect, 1.0f, 0.6f).SetEase(eng::Ease::OutBack);
    }
}

void FollowWorldSpaceUI::LateUpdate() {
    eng::Transform* followed = _followingObject.Get();
    if (followed == nullptr || rectTransform == nullptr) {
        return;
    }
    eng::Vec2 local;
    if (Project(followed->position() + _offset, local)) {
        rectTransform->SetLocalPosition({local.x, local.y, 0.0f});
    }
}

void FollowWorldSpaceUI::LogPosition() const {
    eng::Transform* followed = _followingObject.Get();
    eng::Vec2 local;
    // Projects without the offset, so the logged point is the object's own and not the panel's.
    if (followed != nullptr && Project(followed->position(), local)) {
        eng::Log::ErrorF("{}, {}", local.x, local.y);
    }
}

}  // namespace kyv
