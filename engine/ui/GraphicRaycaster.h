#pragma once

#include <optional>
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"

namespace eng {

class Camera;
class GameObject;
class Graphic;
class UISystem;

struct UIRaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Vec3 worldPosition{};
    // Null for overlay canvases.
    const Camera* camera = nullptr;
};

// The UI's pointer raycaster: finds the UI elements under a screen point, topmost first.
// Overlay canvases lie above camera canvases; camera canvases order by camera depth; then
// by sorting layer and order of their canvas; inside a canvas later elements (in hierarchy
// order) lie above earlier ones. An element is hit when it is a raycast target, its
// CanvasGroups block raycasts, the point lies in its rectangle and inside the masks above
// it; its alpha does not matter. Ranks above the world (physics) raycaster.
class GraphicRaycaster : public IPointerRaycaster {
  public:
    static constexpr int kDefaultPriority = 100;

    explicit GraphicRaycaster(UISystem& ui) : ui_(ui) {}

    int Priority() const override { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    std::optional<PointerHit> Raycast(Vec2 screenPosition) override;
    bool IsUserInterface() const override { return true; }

    // Every element under the point, topmost first.
    std::vector<UIRaycastResult> RaycastAll(Vec2 screenPosition);

  private:
    UISystem& ui_;
    int priority_ = kDefaultPriority;
};

}  // namespace eng
