#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

// An orthographic camera looking down the z axis at the x-y plane. `orthographicSize` is
// half the visible height in world units; the width follows the aspect of its viewport.
// Screen coordinates are pixels with the origin at the bottom-left.
class Camera : public Component {
  public:
    // The scene's main camera: the first active, enabled camera tagged "MainCamera" (in
    // hierarchy order), or nullptr.
    static Camera* Main(const Scene& scene);

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Cameras draw in increasing depth; a higher depth draws on top.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Viewport as fractions of the screen: x, y, width, height in [0, 1].
    Rect viewport() const { return viewport_; }
    void SetViewport(Rect viewport) { viewport_ = viewport; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    bool clearsBackground() const { return clears_; }
    void SetClearsBackground(bool clears) { clears_ = clears; }
    // Which render layers this camera draws (bit per layer).
    unsigned cullingMask() const { return cullingMask_; }
    void SetCullingMask(unsigned mask) { cullingMask_ = mask; }

    // Viewport in pixels.
    Rect pixelRect() const;
    float aspect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    // World units per pixel.
    float unitsPerPixel() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // The ray from the camera's plane through a screen point (pixels, origin bottom-left),
    // looking along +z into the scene.
    Ray ScreenPointToRay(Vec2 screen) const;
    // World rectangle the camera sees.
    Rect WorldRect() const;

  private:
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    Color background_{0.1f, 0.1f, 0.12f, 1.0f};
    bool clears_ = true;
    unsigned cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace eng
