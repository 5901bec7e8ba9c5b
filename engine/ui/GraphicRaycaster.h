#pragma once

#include <optional>
#include <vector>

#include "engine/core/Reusable.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/ui/UISystem.h"

namespace eng {

class Camera;
class GameObject;
class Graphic;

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
    // What one hit test works on. Kept between hit tests (the sorting groups with their
    // element lists), so that a pointer move allocates nothing once they have grown.
    struct Workspace {
        std::vector<UISortGroup> groups;
        std::vector<DrawOrder> orders;
        std::vector<std::size_t> topFirst;
        std::vector<UIRaycastResult> results;
    };
    // The elements under the point into `work.results`, topmost first; at most `limit`.
    void RaycastInto(Vec2 screenPosition, Workspace& work, std::size_t limit);

    UISystem& ui_;
    int priority_ = kDefaultPriority;
    Reusable<Workspace> workspace_;
};

}  // namespace eng
