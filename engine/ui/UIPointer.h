#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"

namespace eng {

class Button;
class RectTransform;
class Scene;

// Drives UI pointer events straight through the UI raycaster, without the input layer:
// headless runs and tests press buttons and drag lists with it. Events go to the hit
// object, or to its nearest ancestor that handles them, as the event system does.
class UIPointer {
  public:
    // The screen point at the centre of a rectangle.
    static Vec2 ScreenCenter(const RectTransform& rect);
    // Press and release at a point: down and up go to the topmost hit, the click to the
    // nearest click handler above it. Returns the object that took the click, or null.
    static GameObject* ClickAt(Scene& scene, Vec2 screenPoint);
    // Clicks at the button's centre; true when the click reached this button (something
    // above it would take it otherwise).
    static bool Click(Button& button);
    // Press at `from`, drag in `steps` moves to `to`, release.
    static void Drag(Scene& scene, Vec2 from, Vec2 to, int steps = 5);

    // The nearest object, from `start` upwards, with an enabled component implementing
    // Handler.
    template <typename Handler>
    static GameObject* FindHandler(GameObject* start) {
        for (GameObject* o = start; o != nullptr;
             o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
            if (!o->activeInHierarchy()) {
                continue;
            }
            for (Handler* h : o->GetComponents<Handler>()) {
                if (auto* c = dynamic_cast<Component*>(h); c != nullptr && c->enabled()) {
                    return o;
                }
            }
        }
        return nullptr;
    }
    // Calls `call` on every enabled Handler of the nearest handling object; returns it.
    template <typename Handler, typename F>
    static GameObject* Execute(GameObject* start, F&& call) {
        GameObject* target = FindHandler<Handler>(start);
        if (target != nullptr) {
            for (Handler* h : target->GetComponents<Handler>()) {
                if (auto* c = dynamic_cast<Component*>(h); c != nullptr && c->enabled()) {
                    call(*h);
                }
            }
        }
        return target;
    }
};

}  // namespace eng
