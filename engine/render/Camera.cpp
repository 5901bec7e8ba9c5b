/*
 * Converts between screen pixels, viewport fractions and world units for an orthographic camera,
 * and finds a scene's main camera. The conversions build on pixelRect, which reads the screen size
 * anew on each call, and on unitsPerPixel, the single scale used for both axes. They use the
 * camera's position but not its rotation.
 */
#include "engine/render/Camera.h"

#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

Camera* Camera::Main(const Scene& scene) {
    // Walks the hierarchy in place: game code asks for the main camera every frame.
    Camera* main = nullptr;
    scene.FirstInHierarchy([&](const GameObject& object) {
        if (!object.activeInHierarchy() || !object.CompareTag("MainCamera")) {
            return false;
        }
        // A tagged object whose cameras are all disabled does not end the search; the walk goes on
        // to the next one.
        for (const auto& component : object.components()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            if (camera != nullptr && camera->isActiveAndEnabled()) {
                main = camera;
                return true;
            }
        }
        return false;
    });
    return main;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A viewport without height gives 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float Camera::unitsPerPixel() const {
    Rect r = pixelRect();
    // Half the visible height is stored, hence the doubling: size 5 on 600 pixels gives 10 / 600,
    // or 1/60 unit per pixel. A viewport without height gives 0, which WorldToScreenPoint tests
    // for.
    return r.height > 0.0f ? (2.0f * orthographicSize_) / r.height : 0.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    Vec3 center = transform().position();
    float upp = unitsPerPixel();
    // Measured from the viewport's middle, which shows the camera's position. At 1/60 unit per
    // pixel in an 800 pixel wide viewport starting at 0, x = 700 lies (700 - 400) / 60 = 5 units
    // right of the camera.
    float x = center.x + (screen.x - (r.x + r.width * 0.5f)) * upp;
    float y = center.y + (screen.y - (r.y + r.height * 0.5f)) * upp;
    return {x, y, center.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Rect r = pixelRect();
    Vec3 center = transform().position();
    float upp = unitsPerPixel();
    // The scale is a divisor below, so a viewport without height or a size of zero or less yields
    // the zero vector.
    if (upp <= 0.0f) {
        return {};
    }
    float x = r.x + r.width * 0.5f + (world.x - center.x) / upp;
    float y = r.y + r.height * 0.5f + (world.y - center.y) / upp;
    return {x, y, world.z - center.z};
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (screen.y - r.y) / r.height : 0.0f};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec2 screen = ViewportToScreenPoint({viewport.x, viewport.y});
    return ScreenToWorldPoint({screen.x, screen.y, viewport.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 screen = WorldToScreenPoint(world);
    Vec2 v = ScreenToViewportPoint({screen.x, screen.y});
    return {v.x, v.y, screen.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Depth 0 puts the origin on the camera's own plane. The direction is the same for every pixel
    // because an orthographic view has parallel rays.
    return Ray{ScreenToWorldPoint({screen.x, screen.y, 0.0f}), {0.0f, 0.0f, 1.0f}};
}

Rect Camera::WorldRect() const {
    Vec3 c = transform().position();
    float h = orthographicSize_ * 2.0f;
    float w = h * aspect();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace eng
