/*
 * Plays whole pointer gestures in one call, with no input device and no frames passing between the
 * events. The raycast at the start fixes the object that the gesture works on, and handlers are
 * looked up from there towards the root. A single event data object is passed by reference through
 * all the calls, so each handler sees what the earlier steps wrote. Canvases are brought up to
 * date only in Click; callers of ClickAt and Drag work with the layout as it stands.
 */
#include "engine/ui/UIPointer.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

PointerEventData MakeData(Vec2 position, const std::optional<PointerHit>& hit) {
    PointerEventData data;
    data.position = position;
    data.pressPosition = position;
    if (hit) {
        data.pointerCurrentRaycast = WeakRef<GameObject>(hit->object);
        data.worldPosition = hit->worldPosition;
        data.pressEventCamera = hit->camera;
    }
    return data;
}

}  // namespace

Vec2 UIPointer::ScreenCenter(const RectTransform& rect) {
    // Corners 0 and 2 are opposite, so their mean is the centre even of a rotated rectangle: (10,
    // 20) and (110, 60) give (60, 40).
    auto corners = rect.GetWorldCorners();
    Vec3 center = (corners[0] + corners[2]) * 0.5f;
    for (const Transform* t = &rect; t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) {
            return c->WorldToScreenPoint(center).xy();
        }
    }
    // Without an enabled canvas above, world units are taken as pixels.
    return center.xy();
}

GameObject* UIPointer::ClickAt(Scene& scene, Vec2 screenPoint) {
    GraphicRaycaster& raycaster = scene.GetOrAddSystem<UISystem>().raycaster();
    auto hit = raycaster.Raycast(screenPoint);
    if (!hit) {
        return nullptr;
    }
    PointerEventData data = MakeData(screenPoint, hit);
    GameObject* enter = Execute<IPointerEnterHandler>(
        hit->object, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    (void)enter;
    GameObject* pressed = Execute<IPointerDownHandler>(
        hit->object, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Looked up after the down handlers ran, so components they switched on or off count. The
    // click may go to a different object than the press did.
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit->object);
    data.pointerPress = WeakRef<GameObject>(pressed ? pressed : clickTarget);
    if (pressed != nullptr) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    if (clickTarget != nullptr) {
        Execute<IPointerClickHandler>(clickTarget,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    Execute<IPointerExitHandler>(hit->object,
                                 [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    return clickTarget;
}

// False also when the button has no rectangle, or when a child with its own click handler takes
// the click.
bool UIPointer::Click(Button& button) {
    auto* rt = RectTransform::Of(&button.transform());
    if (rt == nullptr) {
        return false;
    }
    // ScreenCenter reads world corners, so pending placement and layout must be done first or the
    // click would land where the button used to be.
    button.scene().GetOrAddSystem<UISystem>().UpdateCanvases();
    return ClickAt(button.scene(), ScreenCenter(*rt)) == &button.gameObject();
}

void UIPointer::Drag(Scene& scene, Vec2 from, Vec2 to, int steps) {
    GraphicRaycaster& raycaster = scene.GetOrAddSystem<UISystem>().raycaster();
    auto hit = raycaster.Raycast(from);
    if (!hit) {
        return;
    }
    PointerEventData data = MakeData(from, hit);
    GameObject* pressed = Execute<IPointerDownHandler>(
        hit->object, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    data.pointerPress = WeakRef<GameObject>(pressed);
    GameObject* dragTarget = FindHandler<IDragHandler>(hit->object);
    data.pointerDrag = WeakRef<GameObject>(dragTarget);
    if (dragTarget != nullptr) {
        data.dragging = true;
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Zero or negative steps become one single move straight to `to`.
        steps = steps < 1 ? 1 : steps;
        Vec2 last = from;
        for (int i = 1; i <= steps; ++i) {
            // Counting from 1 makes the last move end on `to`: (0, 0) to (100, 0) in 5 steps
            // visits x = 20, 40, 60, 80, 100, with a delta of 20 each. The cast avoids integer
            // division, which would give 0 until the last step.
            Vec2 p = Vec2::Lerp(from, to, static_cast<float>(i) / steps);
            data.position = p;
            data.delta = p - last;
            last = p;
            Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
        }
        Execute<IEndDragHandler>(dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.dragging = false;
    }
    if (pressed != nullptr) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
}

}  // namespace eng
