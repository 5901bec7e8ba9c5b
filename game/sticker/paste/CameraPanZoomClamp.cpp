/*
 * Moves the sticker cameras for the paste mode and keeps the panned view near the background
 * picture. InitStart measures the picture, DoEntranceCamera sets the starting size and opens
 * interaction, and DoExitCamera closes it and returns the closing animation. In between, HandlePan
 * eases the first camera after the pointer and ClampCamera corrects the resulting position, so the
 * clamp belongs after the pan.
 */
#include "game/sticker/paste/CameraPanZoomClamp.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/app/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/core/input/DetectClickOnUI.h"
#include "game/core/input/InputHelper.h"
#include "game/core/registry/Pool.h"

namespace kyv {
namespace {

constexpr float kCameraZ = -10.0f;
constexpr float kEntranceSize = 11.0f;
constexpr float kExitSize = 9.0f;
constexpr eng::Vec3 kExitPosition{0.0f, -1.2f, -10.0f};

// The tween holds the camera weakly because it may be destroyed meanwhile. The camera's address is
// the target, the same key DoEntranceCamera passes to KillTarget.
eng::Tween OrthoSizeTo(eng::Scene& scene, eng::Camera& camera, float size, float duration) {
    eng::WeakRef<eng::Camera> target(&camera);
    return eng::TweenManager::Of(scene)
        .To([target] { return target.Get() ? target.Get()->orthographicSize() : 0.0f; },
            [target](float value) {
                if (eng::Camera* cam = target.Get()) {
                    cam->SetOrthographicSize(value);
                }
            },
            size, duration)
        .SetTarget(static_cast<const void*>(&camera));
}

}  // namespace

void CameraPanZoomClamp::LocateGroup() {
    Pool::Set(this);
}

// Panning, clamping and pointer conversion use this first camera only; null when the list is empty
// or that camera is gone.
eng::Camera* CameraPanZoomClamp::Reference() const {
    return stickerCams.empty() ? nullptr : stickerCams.front().Get();
}

void CameraPanZoomClamp::InitStart() {
    eng::SpriteRenderer* bg = backgroundRenderer.Get();
    eng::Camera* camera = Reference();
    if (bg == nullptr) {
        return;
    }
    bgBounds = bg->bounds();
    const eng::Vec3 size = bgBounds.size();
    const float aspect = camera != nullptr && camera->aspect() > 0.0f ? camera->aspect() : 1.0f;
    // The largest half height at which the view still fits the padded picture. For a 20 by 30
    // picture at aspect 0.5, height allows (30 + 6) / 2 = 18 and width (20 + 4) / 0.5 / 2 = 24, so
    // the result is 18.
    maxZoom = std::min((size.y + EXTRA_PADDING_BOTTOM_Y + EXTRA_PADDING_TOP_Y) / 2.0f,
                       (size.x + EXTRA_PADDING_LEFT_X + EXTRA_PADDING_RIGHT_X) / aspect / 2.0f);
}

void CameraPanZoomClamp::OnEnable() {
    BaseMono::OnEnable();
    canInteractBg = false;
}

void CameraPanZoomClamp::Update() {
    eng::GameObject* root = holder.Get();
    if (root == nullptr || !root->activeInHierarchy() || !canInteractBg) {
        // Forgetting the press makes a finger still down when interaction returns count as a new
        // press.
        touchWasDown = false;
        return;
    }
    const bool down = InputHelper::IsClickDown();
    if (down && !touchWasDown) {
        // Tested only on the frame a press begins, so sliding on or off the UI afterwards does not
        // change the answer.
        isDraggingUI = DetectClickOnUI::IsPointerOverUIElement();
    }
    touchWasDown = down;
}

bool CameraPanZoomClamp::PointerWorld(eng::Vec3& point) const {
    eng::Camera* camera = Reference();
    if (camera == nullptr) {
        return false;
    }
    point = InputHelper::GetClickWorldPos(*camera);
    return true;
}

void CameraPanZoomClamp::HandlePan() {
    eng::Camera* camera = Reference();
    if (camera == nullptr) {
        return;
    }
    eng::Vec3 pointer{};
    const bool down = InputHelper::IsClickDown();
    if (down && !isDragging && PointerWorld(pointer)) {
        isDragging = true;
        dragOrigin = pointer;
        targetPosition = camera->transform().position();
    } else if (down && isDragging && PointerWorld(pointer)) {
        // The target moves against the pointer so that the picture follows the finger: a drag from
        // x 2 to x 3 shifts it by -1.
        targetPosition = targetPosition + (dragOrigin - pointer);
        dragOrigin = pointer;
    } else if (!down) {
        isDragging = false;
    }
    // At 60 frames a second this covers about 10 / 60 = 0.17 of the remaining way; the cap at 1
    // stops a long frame from overshooting.
    const float t = std::clamp(eng::Time::deltaTime() * panSmoothSpeed, 0.0f, 1.0f);
    const eng::Vec3 from = camera->transform().position();
    eng::Vec3 next = from + (targetPosition - from) * t;
    next.z = kCameraZ;
    camera->transform().SetPosition(next);
}

void CameraPanZoomClamp::ClampCamera() {
    eng::Camera* camera = Reference();
    if (camera == nullptr || !canInteractBg) {
        return;
    }
    const float o = camera->orthographicSize();
    const float half = o * camera->aspect();
    const eng::Vec3 min = bgBounds.min();
    const eng::Vec3 max = bgBounds.max();
    eng::Vec3 p = camera->transform().position();
    // std::clamp needs its lower limit to be no greater than its upper one, which holds here while
    // the orthographic size is at most maxZoom.
    p.x =
        std::clamp(p.x, min.x + half - EXTRA_PADDING_LEFT_X, max.x - half + EXTRA_PADDING_RIGHT_X);
    p.y = std::clamp(p.y, min.y + o - EXTRA_PADDING_BOTTOM_Y, max.y - o + EXTRA_PADDING_TOP_Y);
    p.z = kCameraZ;
    camera->transform().SetPosition(p);
}

float CameraPanZoomClamp::GetOrthoSize() const {
    const float width = static_cast<float>(std::max(1, eng::Screen::width()));
    // Keeps the visible width the same on a full-screen camera: 1080 by 2400 gives size 9 and 1080
    // by 1920 gives 7.2, both 8.1 units wide.
    return defaultOrthoSize * (static_cast<float>(eng::Screen::height()) / width / DefaultRatio);
}

void CameraPanZoomClamp::DoEntranceCamera() {
    canInteractBg = false;
    for (const auto& entry : stickerCams) {
        if (eng::Camera* camera = entry.Get()) {
            eng::TweenManager::Of(gameObject().scene())
                .KillTarget(static_cast<const void*>(camera));
            eng::KillTweens(camera->transform());
            camera->SetOrthographicSize(kEntranceSize);
        }
    }
    canInteractBg = true;
}

eng::Sequence CameraPanZoomClamp::DoExitCamera(float delay) {
    canInteractBg = false;
    eng::Scene& scene = gameObject().scene();
    eng::Sequence exit = eng::TweenManager::Of(scene).NewSequence();
    exit.SetTarget(static_cast<const void*>(this));
    exit.AppendInterval(delay);
    for (const auto& entry : stickerCams) {
        if (eng::Camera* camera = entry.Get()) {
            // Append starts each camera's move after the previous one, and Join runs the size
            // change beside it. One camera with a delay of 0.5 takes 1.5 seconds in all.
            exit.Append(
                eng::LocalMoveTo(camera->transform(), kExitPosition, CAMERA_ANIMATION_DURATION)
                    .SetEase(eng::Ease::InOutSine));
            exit.Join(OrthoSizeTo(scene, *camera, kExitSize, CAMERA_ANIMATION_DURATION)
                          .SetEase(eng::Ease::InOutSine));
        }
    }
    return exit;
}

}  // namespace kyv
