/*
 * Keeps one process-wide record of the main camera and four sizes worked out from it, reached
 * through static calls. SetMainCam computes the sizes once, so a later change to the camera's
 * orthographic size or aspect shows up only after it is called again. GetCamHeight and GetCamWidth
 * measure the camera they are given and leave the record alone.
 */
#include "game/core/camera/CameraHelper.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace kyv {
namespace {

struct MainCamState {
    eng::WeakRef<eng::Camera> camera;
    float height = 0.0f;
    float halfHeight = 0.0f;
    float width = 0.0f;
    float halfWidth = 0.0f;
};

MainCamState& State() {
    static MainCamState state;
    return state;
}

}  // namespace

void CameraHelper::SetMainCam(eng::Camera* camera) {
    if (camera == nullptr) {
        eng::Log::Error("CameraHelper.SetMainCam: no camera");
        return;
    }
    MainCamState& state = State();
    state.camera = camera;
    // An orthographic size of 5 with an aspect of 1.6 gives half height 5, height 10, half width 8
    // and width 16.
    const float size = camera->orthographicSize();
    const float aspect = camera->aspect();
    state.halfHeight = size;
    state.height = 2.0f * size;
    state.halfWidth = size * aspect;
    state.width = 2.0f * size * aspect;
}

eng::Camera* CameraHelper::MainCam() {
    return State().camera.Get();
}

void CameraHelper::ReplaceMainCam(eng::Camera* camera) {
    State().camera = camera;
}

float CameraHelper::MainCamHeight() {
    return State().height;
}

// Overwrites this one value; the half height and the widths are not recomputed to match.
void CameraHelper::SetMainCamHeight(float value) {
    State().height = value;
}

float CameraHelper::MainCamHalfHeight() {
    return State().halfHeight;
}

void CameraHelper::SetMainCamHalfHeight(float value) {
    State().halfHeight = value;
}

float CameraHelper::MainCamWidth() {
    return State().width;
}

void CameraHelper::SetMainCamWidth(float value) {
    State().width = value;
}

float CameraHelper::MainCamHalfWidth() {
    return State().halfWidth;
}

void CameraHelper::SetMainCamHalfWidth(float value) {
    State().halfWidth = value;
}

float CameraHelper::GetCamHeight(const eng::Camera& camera) {
    return 2.0f * camera.orthographicSize();
}

float CameraHelper::GetCamWidth(const eng::Camera& camera) {
    return 2.0f * camera.orthographicSize() * camera.aspect();
}

}  // namespace kyv
