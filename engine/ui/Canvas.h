#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class Camera;
class RectTransform;

enum class RenderMode {
    // Drawn over everything, in screen pixels.
    ScreenSpaceOverlay,
    // Placed in front of `worldCamera`, covering its view; drawn by that camera. Without a
    // camera it behaves as an overlay.
    ScreenSpaceCamera,
    // A rectangle in the world, drawn by `worldCamera` (or the first camera).
    WorldSpace,
};

// A surface that UI elements draw on. A root canvas (one without a canvas above it) is
// sized and placed from the screen (overlay and camera modes) with the scale of the
// CanvasScaler on its object. A nested canvas with `overrideSorting` draws as its own layer
// at its sorting order; without it, it draws with its parent canvas in hierarchy order.
// Canvases need a RectTransform.
class Canvas : public Component {
  public:
    Canvas() : Component(kRoleUiCanvas) {}
    RenderMode renderMode() const;
    void SetRenderMode(RenderMode mode);
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

    bool isRootCanvas() const;
    // Sorts as a layer of its own (root, or overriding its parent's sorting).
    bool isSortingCanvas() const { return isRootCanvas() || overrideSorting_; }
    Canvas* rootCanvas() const;
    // Pixels per canvas unit, from the root canvas's scaler (or SetScaleFactor without one).
    float scaleFactor() const;
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const;
    RectTransform* rectTransform() const;

    // The camera that sees this canvas: null for overlays (screen pixels are world units).
    const Camera* eventCamera() const;
    bool drawsAsOverlay() const;
    // World ↔ screen for points of this canvas's tree.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;

    // Sizes and places a root canvas from the screen now (the UI system does it every frame).
    void UpdateRootPlacement();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    WeakRef<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    float scaleFactor_ = 1.0f;
    float computedScale_ = 1.0f;
};

}  // namespace eng
