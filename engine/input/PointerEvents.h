#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class Camera;
class IPointerRaycaster;

// What a pointer handler is told. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};
    Vec2 pressPosition{};
    Vec2 delta{};
    bool dragging = false;
    // The object the press went to, and the one being dragged.
    WeakRef<GameObject> pointerPress;
    WeakRef<GameObject> pointerDrag;
    // The object under the pointer when the event was made, and the world point hit.
    WeakRef<GameObject> pointerCurrentRaycast;
    Vec3 worldPosition{};
    // The camera that the hit was made through, if any.
    const Camera* pressEventCamera = nullptr;
    // Set by a handler that consumed the event.
    bool used = false;

    // Filled by the event system (EventSystem) as well:
    // The object the pointer is over now (the deepest one that was entered).
    WeakRef<GameObject> pointerEnter;
    // The object under the pointer when it went down, handler or not.
    WeakRef<GameObject> rawPointerPress;
    // A release over the pressed object still counts as a click (a drag that left the
    // pressed object clears it).
    bool eligibleForClick = false;
    // Presses in a row on the same object, each within the double-click time of the last.
    int clickCount = 0;
    // Unscaled time of the last press.
    double clickTime = 0.0;
    // The raycaster that made the current hit (nullptr when nothing is hit).
    const IPointerRaycaster* currentRaycaster = nullptr;
};

// Components receive pointer events by implementing these interfaces. An event goes to
// the object under the pointer, or to its nearest ancestor that handles it.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// Told when a press lands on an object that can be dragged, before any drag begins (a
// scroll view stops its inertia here).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

// One hit of a raycaster: the object, where it was hit, and where it lies in the draw order.
struct PointerHit {
    GameObject* object = nullptr;
    Vec3 worldPosition{};
    const Camera* camera = nullptr;
    DrawOrder order{};
};

// Finds what lies under a screen point. The event system asks every raycaster and gives the
// pointer to the hit drawn on top (see DrawOrder), so a canvas drawn behind a world object
// does not take presses meant for it, while a popup drawn above the world does.
class IPointerRaycaster {
  public:
    virtual ~IPointerRaycaster() = default;
    // Decides between hits that are drawn together: higher wins.
    virtual int Priority() const = 0;
    // The topmost hit at the point, if any.
    virtual std::optional<PointerHit> Raycast(Vec2 screenPosition) = 0;
    // True when this raycaster is the UI (IsPointerOverUIElement asks these).
    virtual bool IsUserInterface() const { return false; }
};

}  // namespace eng
