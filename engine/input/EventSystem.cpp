/*
 * Turns the frame's queued pointer changes into calls on scene objects' handlers. PollInput drops
 * superseded moves and passes the rest to Process, which keeps one state per pointer id and picks
 * press, move, hover or release. Each of these hit-tests the point through the registered
 * raycasters first, then compares the hit with what the state remembers: the objects entered, the
 * pressed object and the drag object. Handlers run in the middle of these steps and may change the
 * scene, so objects are remembered by weak reference and looked up again after calls.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/core/ShortStableSort.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Set by the newest EventSystem's constructor; it does not own the system.
EventSystem* g_currentEventSystem = nullptr;

InputSystem& InputOf(Scene& scene) {
    if (InputSystem* input = scene.GetSystem<InputSystem>()) {
        return *input;
    }
    return scene.AddSystem<InputSystem>();
}

// An object that takes any of the drag events.
GameObject* DragHandlerOf(GameObject* object) {
    // Any one of the three interfaces is enough to stop the climb, so an object that handles only
    // the end of a drag still takes the drag from its ancestors.
    for (GameObject* o = object; o != nullptr;) {
        if (ExecuteEvents::CanHandle<IDragHandler>(*o) ||
            ExecuteEvents::CanHandle<IBeginDragHandler>(*o) ||
            ExecuteEvents::CanHandle<IEndDragHandler>(*o)) {
            return o;
        }
        Transform* parent = o->transform().parent();
        o = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Null for a root object, which is what ends the upward walks in HandleEnterExit.
GameObject* ParentOf(GameObject* object) {
    Transform* parent = object->transform().parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : SceneSystem(scene), input_(InputOf(scene)) {
    g_currentEventSystem = this;
    // Raycasters that were enabled before this system existed.
    for (GameObject* object : scene.AllObjects(false)) {
        for (IPointerRaycaster* raycaster : object->GetComponents<IPointerRaycaster>()) {
            // The interface itself does not tell whether it is enabled, so the raycaster is viewed
            // as a Component; one that is not a Component is passed over.
            auto* component = dynamic_cast<Component*>(raycaster);
            if (component != nullptr && component->isActiveAndEnabled()) {
                AddRaycaster(*raycaster);
            }
        }
    }
}

EventSystem::~EventSystem() {
    // A newer system may have taken the pointer over, and destroying the older one must not clear
    // it.
    if (g_currentEventSystem == this) {
        g_currentEventSystem = nullptr;
    }
}

EventSystem* EventSystem::current() {
    return g_currentEventSystem;
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Changed before the exits are sent, so an exit handler that calls SetEnabled(false) again
    // returns at the check above instead of walking the pointers a second time.
    enabled_ = enabled;
    if (!enabled) {
        for (auto& [id, state] : pointers_) {
            ExitAll(state);
        }
        pointers_.clear();
    }
}

// --- raycasters ---

void EventSystem::AddRaycaster(IPointerRaycaster& raycaster) {
    // Adding a raycaster twice keeps its first entry and its place in the order.
    for (const auto& entry : raycasters_) {
        if (entry.first == &raycaster) {
            return;
        }
    }
    // The counter only grows, so a raycaster removed and added again ranks after its equals that
    // stayed.
    raycasters_.emplace_back(&raycaster, nextRaycasterOrder_++);
}

void EventSystem::RemoveRaycaster(IPointerRaycaster& raycaster) {
    raycasters_.erase(std::remove_if(raycasters_.begin(), raycasters_.end(),
                                     [&](const auto& e) { return e.first == &raycaster; }),
                      raycasters_.end());
    // The event data holds a bare pointer to the raycaster, which would dangle once the raycaster
    // is destroyed.
    for (auto& [id, state] : pointers_) {
        if (state.data.currentRaycaster == &raycaster) {
            state.data.currentRaycaster = nullptr;
        }
    }
}

void EventSystem::SortRaycastersInto(std::vector<RankedRaycaster>& out) const {
    // Sorts a copy, so raycasters_ itself stays in registration order.
    out.assign(raycasters_.begin(), raycasters_.end());
    // Priority, then registration order: a total order, so no stable sort is needed.
    std::sort(out.begin(), out.end(), [](const RankedRaycaster& a, const RankedRaycaster& b) {
        // Higher priority first, then the lower registration number: priorities 5, 9, 5 registered
        // as 0, 1, 2 come out as 1, 0, 2.
        int pa = a.first->Priority();
        int pb = b.first->Priority();
        return pa != pb ? pa > pb : a.second < b.second;
    });
}

std::vector<IPointerRaycaster*> EventSystem::raycasters() const {
    std::vector<RankedRaycaster> sorted;
    SortRaycastersInto(sorted);
    std::vector<IPointerRaycaster*> out;
    out.reserve(sorted.size());
    for (const auto& entry : sorted) {
        out.push_back(entry.first);
    }
    return out;
}

std::vector<EventSystem::RaycastResult> EventSystem::RaycastAll(Vec2 screenPosition) {
    std::vector<RaycastResult> out;
    RaycastAllInto(screenPosition, out);
    return out;
}

void EventSystem::RaycastAllInto(Vec2 screenPosition, std::vector<RaycastResult>& out) {
    out.clear();
    // The ranked list is a copy of its own, so a raycaster that registers or leaves during the
    // loop does not disturb the iteration. One added meanwhile is first asked in the next hit
    // test.
    auto ranked = rankedScratch_.Lend();
    SortRaycastersInto(ranked.value());
    for (const RankedRaycaster& entry : ranked.value()) {
        // Until it is found in the live list this pointer is only compared, not followed, since
        // its raycaster may be gone.
        IPointerRaycaster* raycaster = entry.first;
        // A raycaster may leave (be disabled) while an earlier one runs.
        bool stillThere = std::any_of(raycasters_.begin(), raycasters_.end(),
                                      [&](const auto& e) { return e.first == raycaster; });
        if (!stillThere) {
            continue;
        }
        // A hit that names no object is dropped here, so each result has an object for UpdateHit
        // to store.
        if (std::optional<PointerHit> hit = raycaster->Raycast(screenPosition);
            hit && hit->object != nullptr) {
            out.push_back({*hit, raycaster});
        }
    }
    // Drawn last first; hits drawn together keep the raycasters' priority order.
    ShortStableSort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // The swapped arguments turn draw order round, putting the topmost hit at the front. When
        // neither hit is drawn before the other, both comparisons are false and the stable sort
        // leaves them in ranked order.
        return DrawnBefore(b.hit.order, a.hit.order);
    });
}

std::optional<EventSystem::RaycastResult> EventSystem::Raycast(Vec2 screenPosition) {
    auto lease = hitScratch_.Lend();
    std::vector<RaycastResult>& all = lease.value();
    RaycastAllInto(screenPosition, all);
    if (all.empty()) {
        return std::nullopt;
    }
    // The result is copied out before the lease ends and empties the list.
    return all.front();
}

bool EventSystem::IsPointerOverUIElement(Vec2 screenPosition) {
    std::optional<RaycastResult> top = Raycast(screenPosition);
    return top && top->raycaster->IsUserInterface();
}

bool EventSystem::IsPointerOverUIElement() {
    return IsPointerOverUIElement(input_.mousePosition());
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Points into the map, whose nodes do not move when other pointers are added; it stops being
    // valid when switching off clears the map.
    return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerDragging(int pointerId) const {
    const PointerEventData* data = GetPointerData(pointerId);
    return data != nullptr && data->dragging;
}

// --- the frame ---

void EventSystem::PollInput() {
    if (!enabled_) {
        return;
    }
    const std::vector<PointerInputEvent>& events = input_.pointerEvents();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PointerInputEvent& event = events[i];
        bool isMove = event.type == PointerInputEvent::Type::Move ||
                      event.type == PointerInputEvent::Type::Hover;
        // Only neighbouring events are compared: moves to A, B and C followed by an Up leave C and
        // the Up, while a move followed by another pointer's event is still processed. Nothing is
        // lost from delta, which is measured from the last position processed.
        if (isMove && i + 1 < events.size() && events[i + 1].type == event.type &&
            events[i + 1].pointerId == event.pointerId) {
            continue;  // a later move of the same pointer in this frame supersedes it
        }
        Process(event);
        if (!enabled_) {
            return;  // a handler switched the event system off
        }
    }
}

void EventSystem::Process(const PointerInputEvent& event) {
    using Type = PointerInputEvent::Type;
    // An id seen for the first time gets a fresh, unpressed state here.
    PointerState& state = pointers_[event.pointerId];
    state.data.pointerId = event.pointerId;
    switch (event.type) {
        case Type::Down:
            Press(state, event.position);
            break;
        case Type::Move:
            // Move counts only while the pointer is down and Hover only while it is up, so a stray
            // event of the wrong kind changes neither position nor hover.
            if (state.pressed) {
                Move(state, event.position);
            }
            break;
        case Type::Hover:
            if (!state.pressed) {
                state.data.delta = event.position - state.data.position;
                state.data.position = event.position;
                UpdateHit(state, event.position);
                HandleEnterExit(state, state.data.pointerCurrentRaycast.Get());
            }
            break;
        case Type::Up:
        case Type::Cancel:
            if (state.pressed) {
                // A cancel is released at the last known position, which makes its delta zero.
                Release(state, event.type == Type::Up ? event.position : state.data.position,
                        event.type == Type::Cancel);
            }
            break;
    }
}

// Refreshes what lies under the pointer without sending events; callers pass the new target to
// HandleEnterExit themselves. On a miss, worldPosition keeps its last value. Press alone uses the
// returned camera.
const Camera* EventSystem::UpdateHit(PointerState& state, Vec2 position) {
    PointerEventData& d = state.data;
    std::optional<RaycastResult> top = Raycast(position);
    if (top) {
        d.pointerCurrentRaycast = WeakRef<GameObject>(top->hit.object);
        d.worldPosition = top->hit.worldPosition;
        d.currentRaycaster = top->raycaster;
        return top->hit.camera;
    }
    d.pointerCurrentRaycast.Reset();
    d.currentRaycaster = nullptr;
    return nullptr;
}

void EventSystem::Press(PointerState& state, Vec2 position) {
    PointerEventData& d = state.data;
    d.delta = {};
    d.position = position;
    d.pressPosition = position;
    d.dragging = false;
    d.used = false;
    d.eligibleForClick = true;
    state.pressed = true;

    d.pressEventCamera = UpdateHit(state, position);
    // Enter events go out before PointerDown, so an object touched by a finger is entered before
    // it is pressed.
    HandleEnterExit(state, d.pointerCurrentRaycast.Get());
    GameObject* hit = d.pointerCurrentRaycast.Get();

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Read again through the weak reference, because a down handler may have destroyed the hit
    // object.
    hit = d.pointerCurrentRaycast.Get();
    if (pressed == nullptr) {
        // No down handler: the object that would take the click takes the press.
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    }
    double now = Time::unscaledTime();
    if (pressed != nullptr && pressed == d.pointerPress.GetEvenIfDestroying() &&
        now - d.clickTime < doubleClickTime_) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    // pointerPress is the object that took the press, rawPointerPress the object actually hit,
    // which may be a descendant of it.
    d.pointerPress = WeakRef<GameObject>(pressed);
    d.rawPointerPress = WeakRef<GameObject>(hit);

    // The drag object is settled at the press and kept until release, wherever the pointer goes. A
    // press on empty space finds none, so its moves never become a drag.
    GameObject* drag = DragHandlerOf(hit);
    d.pointerDrag = WeakRef<GameObject>(drag);
    if (drag != nullptr) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }
}

void EventSystem::Move(PointerState& state, Vec2 position) {
    PointerEventData& d = state.data;
    d.delta = position - d.position;
    d.position = position;
    UpdateHit(state, position);
    HandleEnterExit(state, d.pointerCurrentRaycast.Get());

    GameObject* drag = d.pointerDrag.Get();
    // Hover has already been updated here, so a pointer at rest still notices an object that moved
    // under it.
    if (drag == nullptr || d.delta == Vec2{}) {
        return;
    }
    if (!d.dragging) {
        float threshold = static_cast<float>(dragThreshold_);
        // Squared lengths save a square root. With a threshold of 10, a move from (0,0) to (6,7)
        // gives 85 < 100 and waits, while (6,8) gives 100 and starts the drag. The distance is
        // taken from the press point, not summed along the path.
        if ((d.position - d.pressPosition).SqrLength() < threshold * threshold) {
            return;
        }
        // A press that became a drag is no longer a tap: no click at its release, even
        // when the drag ends over the object it started on.
        d.eligibleForClick = false;
        ExecuteEvents::Execute<IBeginDragHandler>(drag,
                                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false. The same move then goes
        // on to send the first Drag.
        d.dragging = true;
    }
    // Once dragging, a pressed object other than the dragged one is let go: no click.
    GameObject* pressed = d.pointerPress.Get();
    // Looked up again, since OnBeginDrag may have destroyed the drag object.
    drag = d.pointerDrag.Get();
    // For a button inside a draggable list, the button gets its PointerUp here and the list keeps
    // the drag. An object that is both pressed and dragged stays pressed until release.
    if (pressed != nullptr && pressed != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // With the press forgotten, Release does not send this object a second PointerUp.
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    if (drag != nullptr) {
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Release(PointerState& state, Vec2 position, bool cancelled) {
    PointerEventData& d = state.data;
    d.delta = position - d.position;
    d.position = position;
    // Only the hit is refreshed, to find the click target; no Enter is sent, as everything is
    // exited at the end.
    UpdateHit(state, position);
    GameObject* over = d.pointerCurrentRaycast.Get();

    if (GameObject* pressed = d.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    }
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Fetched again because the up handler may have destroyed the pressed object.
    GameObject* pressed = d.pointerPress.Get();
    // Both sides are handler objects, not raw hits, so pressing one child of a button and
    // releasing over another still clicks the button. An object that took the press with a down
    // handler but has no click handler never equals the click target.
    if (!cancelled && pressed != nullptr && pressed == clickTarget && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    // A press that stayed within the threshold had no BeginDrag, so it gets no EndDrag either.
    if (GameObject* drag = d.pointerDrag.Get(); drag != nullptr && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Cleared only after the handlers above, which may read these fields from the event data.
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    // Hover events are accepted again from here. The next one finds pointerEnter empty and enters
    // the object under the pointer afresh.
    state.pressed = false;
    // A finger that leaves the screen leaves whatever it was over.
    ExitAll(state);
}

void EventSystem::ExitAll(PointerState& state) {
    // The list is emptied before the handlers run (they may enter objects anew); the two
    // lists trade storage, so neither is allocated again.
    auto lease = leavingScratch_.Lend();
    std::vector<WeakRef<GameObject>>& hovered = lease.value();
    hovered.swap(state.hovered);
    for (auto& ref : hovered) {
        // The list runs from the deepest object up, so children are told before their parents.
        ExecuteEvents::Execute<IPointerExitHandler>(
            ref.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(state.data); });
    }
    state.data.pointerEnter.Reset();
}

// Sends exits and enters only for the part of the hierarchy that differs. Going from A to B, both
// children of Panel, exits A and enters B, while Panel, the common object, hears nothing.
void EventSystem::HandleEnterExit(PointerState& state, GameObject* target) {
    PointerEventData& d = state.data;
    GameObject* previous = d.pointerEnter.Get();
    if (target == nullptr || previous == nullptr) {
        // Also reached when the old target has been destroyed: its ancestors that were entered get
        // their exits here, and the new target's whole chain is entered below.
        ExitAll(state);
        if (target == nullptr) {
            return;
        }
        previous = nullptr;
    } else if (previous == target) {
        return;
    }
    // The nearest object that the old and the new target both sit under (or are).
    GameObject* common = nullptr;
    // Climbs from the old target and, at each step, searches the new target's ancestors. It stays
    // null when the two share no root, and then both chains run to the top.
    for (GameObject* a = previous; a != nullptr && common == nullptr; a = ParentOf(a)) {
        for (GameObject* b = target; b != nullptr; b = ParentOf(b)) {
            if (a == b) {
                common = a;
                break;
            }
        }
    }
    // Exit from the old target up to (not including) the common object.
    if (previous != nullptr) {
        auto chainLease = chainScratch_.Lend();
        std::vector<GameObject*>& chain = chainLease.value();
        // Empty when the new target lies below the old one, since the old target is then the
        // common object itself.
        for (GameObject* a = previous; a != nullptr && a != common; a = ParentOf(a)) {
            chain.push_back(a);
        }
        // The hovered objects on the chain (or gone) leave; the others stay, in order.
        auto leavingLease = leavingScratch_.Lend();
        std::vector<WeakRef<GameObject>>& leaving = leavingLease.value();
        // Compacts the list in place: with hovered A, Panel, Root and a chain of A, A goes to
        // leaving, Panel and Root move to slots 0 and 1, and the size becomes 2. This is finished
        // before any exit handler runs.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < state.hovered.size(); ++i) {
            WeakRef<GameObject>& ref = state.hovered[i];
            GameObject* o = ref.Get();
            bool onChain = o == nullptr || std::find(chain.begin(), chain.end(), o) != chain.end();
            if (onChain) {
                leaving.push_back(ref);
            } else {
                state.hovered[kept++] = ref;
            }
        }
        state.hovered.resize(kept);
        for (auto& ref : leaving) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                ref.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        }
    }
    // Set between the two rounds, so exit handlers see the old target in pointerEnter and enter
    // handlers the new one.
    d.pointerEnter = WeakRef<GameObject>(target);
    // Enter from the new target up to (not including) the common object.
    auto enteringLease = enteringScratch_.Lend();
    std::vector<WeakRef<GameObject>>& entering = enteringLease.value();
    for (GameObject* b = target; b != nullptr && b != common; b = ParentOf(b)) {
        entering.emplace_back(b);
    }
    // Put in front to keep the list deepest first: entering B before Panel, Root gives B, Panel,
    // Root. The objects are recorded before their handlers run.
    state.hovered.insert(state.hovered.begin(), entering.begin(), entering.end());
    for (auto& ref : entering) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            ref.Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

}  // namespace eng
