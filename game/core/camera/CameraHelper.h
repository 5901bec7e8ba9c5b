#pragma once

namespace eng {
class Camera;
}  // namespace eng

namespace kyv {

// The main camera and its visible size in world units, kept for the code that lays things
// out against the screen. The event controller sets it from the scene's main camera at the
// start of its wake-up pass. The camera is held weakly: once it is destroyed MainCam()
// reads nullptr while the sizes keep their last values.
class CameraHelper {
  public:
    CameraHelper() = delete;

    // Keeps the camera and its sizes: half height = orthographic size s, height = 2s,
    // half width = s x aspect, width = 2s x aspect. Without a camera it logs an error and
    // changes nothing.
    static void SetMainCam(eng::Camera* camera);

    static eng::Camera* MainCam();
    // Replaces the kept camera without touching the sizes.
    static void ReplaceMainCam(eng::Camera* camera);
    static float MainCamHeight();
    static void SetMainCamHeight(float value);
    static float MainCamHalfHeight();
    static void SetMainCamHalfHeight(float value);
    static float MainCamWidth();
    static void SetMainCamWidth(float value);
    static float MainCamHalfWidth();
    static void SetMainCamHalfWidth(float value);

    // 2 x orthographic size.
    static float GetCamHeight(const eng::Camera& camera);
    // 2 x orthographic size x aspect.
    static float GetCamWidth(const eng::Camera& camera);
};

}  // namespace kyv
