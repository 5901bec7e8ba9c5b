#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Reusable.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class InputSystem;

// Turns the InputSystem's pointer changes into pointer events on scene objects. Each change
// is hit-tested through every raycaster; the hit drawn on top wins (see DrawOrder: overlay
// canvases, then camera depth, sorting layer, sorting order, distance), and among hits drawn
// together the raycaster of highest priority. The events go to the hit object or its
// nearest ancestor with the handler:
//   press   -> PointerDown (and InitializePotentialDrag on the object that would drag)
//   move    -> Enter/Exit as the object under the pointer changes; once the pointer has
//              moved `pixelDragThreshold` pixels from its press, BeginDrag then Drag on the
//              drag object (and PointerUp on a pressed object that is not the drag object);
//              a press that became a drag gets no click; Drag on every later move
//   release -> PointerUp on the pressed object, Click when released over the object that
//              took the press, EndDrag when dragging, and Exit for touches.
// Moves of one pointer within one frame are merged into one.
//
// Add it after the InputSystem (it adds one itself when the scene has none). Raycasters
// register themselves (Physics2DRaycaster does so when enabled).
class EventSystem : public SceneSystem {
  public:
    explicit EventSystem(Scene& scene);
    ~EventSystem() override;
    SystemPhase phase() const override { return SystemPhase::Events; }

    // The latest event system made and alive.
    static EventSystem* current();

    void PollInput() override;

    // While off, no events are sent (pointers down at that moment are forgotten).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Pixels a pointer must move from its press before a drag begins (default 10).
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Seconds between two presses that still count as one multi-click.
    float doubleClickTime() const { return doubleClickTime_; }
    void SetDoubleClickTime(float seconds) { doubleClickTime_ = seconds; }

    void AddRaycaster(IPointerRaycaster& raycaster);
    void RemoveRaycaster(IPointerRaycaster& raycaster);
    // Registered raycasters, highest priority first (equal priorities: registration order).
    std::vector<IPointerRaycaster*> raycasters() const;

    struct RaycastResult {
        PointerHit hit;
        IPointerRaycaster* raycaster = nullptr;
    };
    // Each raycaster's hit at the point, the one drawn on top first (hits drawn together in
    // decreasing priority).
    std::vector<RaycastResult> RaycastAll(Vec2 screenPosition);
    // The winning hit at the point (the first of RaycastAll), if any.
    std::optional<RaycastResult> Raycast(Vec2 screenPosition);

    // True when the winning hit under the primary pointer (or the given point) comes from a
    // user-interface raycaster: a canvas drawn behind a world object under the point does
    // not count.
    bool IsPointerOverUIElement();
    bool IsPointerOverUIElement(Vec2 screenPosition);

    // The pointer's event data while it is known (down, or the hovering mouse).
    const PointerEventData* GetPointerData(int pointerId) const;
    bool IsPointerDragging(int pointerId) const;

  private:
    using RankedRaycaster = std::pair<IPointerRaycaster*, long>;

    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        // Objects entered, from the deepest up.
        std::vector<WeakRef<GameObject>> hovered;
    };

    // The registered raycasters with their registration order, highest priority first.
    void SortRaycastersInto(std::vector<RankedRaycaster>& out) const;
    void RaycastAllInto(Vec2 screenPosition, std::vector<RaycastResult>& out);
    void Process(const PointerInputEvent& event);
    void Press(PointerState& state, Vec2 position);
    void Move(PointerState& state, Vec2 position);
    void Release(PointerState& state, Vec2 position, bool cancelled);
    // Hit-tests the point into the pointer's data; returns the hit's camera.
    const Camera* UpdateHit(PointerState& state, Vec2 position);
    void HandleEnterExit(PointerState& state, GameObject* target);
    void ExitAll(PointerState& state);

    InputSystem& input_;
    std::vector<RankedRaycaster> raycasters_;
    long nextRaycasterOrder_ = 0;
    std::map<int, PointerState> pointers_;
    bool enabled_ = true;
    int dragThreshold_ = 10;
    float doubleClickTime_ = 0.3f;
    // Lists of a pointer change's hit test and enter/exit walk, kept between changes so that
    // a move allocates nothing.
    ScratchList<RankedRaycaster> rankedScratch_;
    ScratchList<RaycastResult> hitScratch_;
    ScratchList<GameObject*> chainScratch_;
    ScratchList<WeakRef<GameObject>> leavingScratch_;
    ScratchList<WeakRef<GameObject>> enteringScratch_;
};

}  // namespace eng
