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
    // Where its canvas's sorting group is drawn.
    DrawOrder order{};
};

// The UI's pointer raycaster: finds the UI elements under a screen point, topmost first.
// Canvases are ranked by where they are drawn (see DrawOrderOf): overlay canvases above
// camera canvases, camera canvases by camera depth, then by sorting layer, sorting order
// and distance of their canvas; inside a canvas later elements (in hierarchy order) lie
// above earlier ones. An element is hit when it is a raycast target, its CanvasGroups block
// raycasts, the point lies in its rectangle and inside the masks above it, and (for a
// camera canvas) its camera is on and the point lies in its viewport; its alpha does not
// matter. Its priority decides only against world hits drawn together with a canvas.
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
