#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/LayoutElement.h"

namespace eng {

class Camera;
class Canvas;
class EventSystem;
class Graphic;
class GraphicRaycaster;
class Scene;

// One UI element to draw or hit, with what its ancestors add: the alpha of its canvas
// groups, whether they let pointers hit it, and the clip of the masks above it (screen
// pixels, origin bottom-left).
struct UIDrawElement {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    // False for a mask's own image when the mask hides it (it still takes pointers).
    bool visible = true;
    bool clipped = false;
    Rect clip{};
};

// The elements of one sorting layer of the UI: a root canvas, or a nested canvas that
// overrides sorting, in draw order (hierarchy order, later siblings on top).
struct UISortGroup {
    Canvas* canvas = nullptr;
    Canvas* rootCanvas = nullptr;
    // Null for overlays.
    const Camera* camera = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Order of discovery (hierarchy order), the last tie-breaker.
    int sequence = 0;
    float pixelScale = 1.0f;
    std::vector<UIDrawElement> elements;
};

// What the UI system's layout pass has done since the system was made.
struct UILayoutStats {
    // Layout roots laid out (one root's whole subtree each).
    std::uint64_t rebuilds = 0;
    // Passes that found at least one root marked.
    std::uint64_t passesWithWork = 0;
};

// Keeps the scene's canvases up to date: sizes root canvases from the screen, places
// every rectangle from its anchors and runs the layouts marked for rebuild since the last
// pass (see LayoutRebuilder::MarkLayoutForRebuild), once per frame before drawing (and on
// demand before hit tests); a frame that changes nothing runs no layout. Owns the UI
// raycaster.
class UISystem : public SceneSystem {
  public:
    explicit UISystem(Scene& scene);
    ~UISystem() override;
    SystemPhase phase() const override { return SystemPhase::UI; }

    void PollInput() override;
    void Render() override;

    // Canvases, rectangles and layouts, now.
    void UpdateCanvases();
    // The sorting groups of every active canvas, unsorted (in discovery order).
    std::vector<UISortGroup> CollectSortGroups() const;
    // The same into `groups`, reusing the storage it holds (the renderer's every frame).
    void CollectSortGroupsInto(std::vector<UISortGroup>& groups) const;
    std::vector<Canvas*> RootCanvases() const;

    // Queues the layout of `root` (a layout root, see LayoutRebuilder::FindLayoutRoot) for
    // the next pass. Marks made while a layout runs are its own writes and are dropped.
    void MarkLayoutRootDirty(RectTransform& root);
    bool HasDirtyLayouts() const { return !dirtyLayoutRoots_.empty(); }
    const UILayoutStats& layoutStats() const { return layoutStats_; }

    GraphicRaycaster& raycaster() { return *raycaster_; }

  private:
    // Registers the raycaster with the scene's event system once there is one.
    void RegisterRaycaster();

    // The enabled root canvases, into `roots`.
    void FindRootCanvases(std::vector<Canvas*>& roots) const;
    // Lays out the roots in `roots` with `rebuilder`, skipping those gone, inactive or
    // below another root of the list.
    void RebuildLayouts(std::vector<WeakRef<RectTransform>>& roots, LayoutRebuilder& rebuilder);

    std::unique_ptr<GraphicRaycaster> raycaster_;
    // The root canvases of the current update, reused from frame to frame.
    std::vector<Canvas*> roots_;
    bool updatingCanvases_ = false;
    bool rebuildingLayout_ = false;
    LayoutRebuilder layoutRebuilder_;
    // Marked since the last pass, and those of the pass that runs (storage reused).
    std::vector<WeakRef<RectTransform>> dirtyLayoutRoots_;
    // The instance ids of dirtyLayoutRoots_ (ids are never reused).
    std::unordered_set<std::uint64_t> dirtyLayoutIds_;
    std::vector<WeakRef<RectTransform>> rebuildingRoots_;
    UILayoutStats layoutStats_;
    EventSystem* registeredWith_ = nullptr;
    // The inline sprites seen at the last pass: texts that draw them measure anew.
    unsigned inlineSpritesVersion_ = 0;
};

}  // namespace eng
