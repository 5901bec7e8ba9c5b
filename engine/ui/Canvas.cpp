/*
 * Sizes, places and scales root canvases from the screen or a camera's viewport, and answers
 * scale, camera and coordinate questions for the tree below. The topmost enabled canvas decides:
 * nested canvases pass these questions up to it, so their own mode, camera and scale have no
 * effect until they become roots. UpdateRootPlacement stores the scale in `computedScale_`, which
 * scaleFactor reads, so that value is as fresh as the last placement or SetScaleFactor call.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

void Canvas::Awake() {
    // Done before the RectTransform check, so the scene gets its UI system even when this canvas
    // cannot be placed.
    scene().GetOrAddSystem<UISystem>();
    if (rectTransform() == nullptr) {
        Log::ErrorF("Canvas {} needs a RectTransform; it draws nothing", gameObject().name());
        return;
    }
    UpdateRootPlacement();
}

void Canvas::OnEnable() {
    if (RectTransform* rt = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

// Null once the camera is destroyed, as the reference is weak; a camera-mode canvas then acts as
// an overlay.
Camera* Canvas::worldCamera() const {
    return worldCamera_.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = WeakRef<Camera>(camera);
}

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root == this || root == nullptr ? renderMode_ : root->renderMode();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            return false;
        }
    }
    return true;
}

// Walks on after a match, so the topmost enabled canvas wins. Starts from this canvas, so the
// result is never null, even when this canvas is disabled.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            root = c;
        }
    }
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? computedScale_ : root->scaleFactor();
}

// With a CanvasScaler on the object the factor is only stored, and the scaler's result stays in
// force. Without one it applies at once. Zero and negative factors become 1, because placement
// divides by the scale.
void Canvas::SetScaleFactor(float factor) {
    scaleFactor_ = factor > 0 ? factor : 1.0f;
    if (gameObject().GetComponent<CanvasScaler>() == nullptr && computedScale_ != scaleFactor_) {
        computedScale_ = scaleFactor_;
        if (RectTransform* rt = rectTransform()) {
            LayoutRebuilder::MarkLayoutForRebuild(*rt);
        }
    }
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    if (auto* scaler = root->gameObject().GetComponent<CanvasScaler>()) {
        return scaler->referencePixelsPerUnit();
    }
    return 100.0f;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Of(&transform());
}

const Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root != this) {
        return root->eventCamera();
    }
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) {
        return nullptr;
    }
    Camera* camera = worldCamera_.Get();
    // Only world mode searches the scene for a camera; in camera mode null is passed on and means
    // overlay.
    if (camera == nullptr && renderMode_ == RenderMode::WorldSpace) {
        camera = scene().FindObjectOfType<Camera>();
    }
    return camera;
}

bool Canvas::drawsAsOverlay() const {
    return eventCamera() == nullptr;
}

Vec3 Canvas::WorldToScreenPoint(Vec3 world) const {
    const Camera* camera = eventCamera();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

Vec3 Canvas::ScreenToWorldPoint(Vec2 screen) const {
    const Camera* camera = eventCamera();
    if (camera == nullptr) {
        return {screen.x, screen.y, 0.0f};
    }
    Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // On the canvas's plane.
    w.z = transform().position().z;
    return w;
}

void Canvas::UpdateRootPlacement() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !isRootCanvas()) {
        return;
    }
    float width = static_cast<float>(Screen::width());
    float height = static_cast<float>(Screen::height());
    const Camera* camera = eventCamera();
    if (camera != nullptr) {
        Rect px = camera->pixelRect();
        width = px.width;
        height = px.height;
    }
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    // With a 1080 by 1920 reference and match 0, a 540 by 960 screen gives scale 0.5, and the size
    // set below becomes 1080 by 1920 units.
    float computed = scaler ? scaler->ComputeScaleFactor(width, height) : scaleFactor_;
    if (computed != computedScale_) {
        // Texts measure at the pixel scale: a new scale changes what they offer.
        computedScale_ = computed;
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
    if (renderMode_ == RenderMode::WorldSpace) {
        return;  // a world canvas keeps the rectangle it was given
    }
    float scale = computedScale_;
    Vec3 position{width * 0.5f, height * 0.5f, 0.0f};
    float worldPerUnit = scale;
    if (camera != nullptr) {
        Vec3 c = camera->transform().position();
        Rect px = camera->pixelRect();
        Vec3 center =
            camera->ScreenToWorldPoint({px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0});
        position = {center.x, center.y, c.z + planeDistance_};
        worldPerUnit = scale * camera->unitsPerPixel();
    }
    // With both anchors on one point the size delta is the full size, and the centred pivot makes
    // `position` the middle of the view.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({width / scale, height / scale});
    // The parent's scale is divided out to keep the world size right: 0.5 world units per canvas
    // unit under a parent scaled by 2 need a local scale of 0.25. A zero parent scale leaves the
    // value undivided.
    Vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    Vec3 local{div(worldPerUnit, parentScale.x), div(worldPerUnit, parentScale.y), 1.0f};
    if (!(rt->localScale() == local)) {
        rt->SetLocalScale(local);
    }
    if (!(rt->position() == position)) {
        rt->SetPosition(position);
    }
}

}  // namespace eng
