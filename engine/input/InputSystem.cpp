/*
 * Turns queued, scripted and platform input into per-frame state that can be queried. The Inject
 * methods only queue; PollInput starts a new frame and applies key releases left by taps, then
 * queued events, due script actions and finally the pump's input. Pointer events all go through
 * ApplyPointer, which updates touches_ and records accepted events in frameEvents_, while keys go
 * through ApplyKey. Held state lasts across frames, whereas the pressed and released sets last one
 * frame, so PollInput has to run once per frame for them to be right.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/input/SdlEventPump.h"

namespace eng {
namespace {

InputSystem* g_activeInput = nullptr;

// An ended or cancelled touch stays in touches_ until the next frame begins, so being listed does
// not mean being down.
bool InContact(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

}  // namespace

InputSystem::InputSystem(Scene& scene)
    : SceneSystem(scene), pump_(std::make_unique<SdlEventPump>(*this)) {
    ConfigurePlatformHints();
    // The system constructed last becomes the active one.
    g_activeInput = this;
}

InputSystem::~InputSystem() {
    // Clears the pointer only if it still names this object, so destroying an older system leaves
    // a newer one active.
    if (g_activeInput == this) {
        g_activeInput = nullptr;
    }
}

InputSystem* InputSystem::Active() {
    return g_activeInput;
}

// Has SDL report the mouse as touches but not touches as mouse events. Mouse and finger thus share
// one path, and a finger press does not arrive twice.
void InputSystem::ConfigurePlatformHints() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

Touch InputSystem::GetTouch(int index) const {
    // An index outside the list gives a default Touch instead of reading past the end.
    if (index < 0 || index >= touchCount()) {
        return {};
    }
    return touches_[static_cast<std::size_t>(index)];
}

// Button 0 is not stored but derived from the touch with finger id 0. Only buttons 1 and 2 use the
// arrays.
bool InputSystem::GetMouseButton(int button) const {
    if (button == 0) {
        for (const Touch& t : touches_) {
            if (t.fingerId == 0 && InContact(t)) {
                return true;
            }
        }
        return false;
    }
    return button > 0 && button < 3 && buttonHeld_[static_cast<std::size_t>(button)];
}

// Reads the press flag, not the phase. A touch pressed and released within one frame has phase
// Ended, yet still reports both down and up here while GetMouseButton says false.
bool InputSystem::GetMouseButtonDown(int button) const {
    if (button == 0) {
        for (const Touch& t : touches_) {
            if (t.fingerId == 0 && t.pressedThisFrame) {
                return true;
            }
        }
        return false;
    }
    return button > 0 && button < 3 && buttonDown_[static_cast<std::size_t>(button)];
}

bool InputSystem::GetMouseButtonUp(int button) const {
    if (button == 0) {
        for (const Touch& t : touches_) {
            if (t.fingerId == 0 && t.releasedThisFrame) {
                return true;
            }
        }
        return false;
    }
    return button > 0 && button < 3 && buttonUp_[static_cast<std::size_t>(button)];
}

// --- injection ---

InputSystem::Pending InputSystem::Pending::OfPointer(PointerInputEvent::Type type, int pointerId,
                                                     Vec2 position) {
    // kind is not set here, so this relies on its default meaning Pointer.
    Pending p;
    p.pointer = {type, pointerId, position};
    return p;
}

InputSystem::Pending InputSystem::Pending::OfKey(KeyCode key, bool down, bool tap) {
    Pending p;
    p.kind = Kind::Key;
    p.key = key;
    p.down = down;
    p.tap = tap;
    return p;
}

InputSystem::Pending InputSystem::Pending::OfMouseButton(int button, bool down) {
    Pending p;
    p.kind = Kind::MouseButton;
    p.button = button;
    p.down = down;
    return p;
}

InputSystem::Pending InputSystem::Pending::OfScroll(Vec2 delta) {
    Pending p;
    p.kind = Kind::Scroll;
    p.scroll = delta;
    return p;
}

InputSystem::Pending InputSystem::Pending::OfText(std::string text) {
    Pending p;
    p.kind = Kind::Text;
    p.text = std::move(text);
    return p;
}

void InputSystem::InjectPointerDown(Vec2 position, int pointerId) {
    pending_.push_back(Pending::OfPointer(PointerInputEvent::Type::Down, pointerId, position));
}

void InputSystem::InjectPointerMove(Vec2 position, int pointerId) {
    pending_.push_back(Pending::OfPointer(PointerInputEvent::Type::Move, pointerId, position));
}

void InputSystem::InjectPointerUp(Vec2 position, int pointerId) {
    pending_.push_back(Pending::OfPointer(PointerInputEvent::Type::Up, pointerId, position));
}

void InputSystem::InjectPointerCancel(int pointerId) {
    // A cancel carries no position; ApplyPointer keeps the touch where it last was.
    pending_.push_back(Pending::OfPointer(PointerInputEvent::Type::Cancel, pointerId, {}));
}

void InputSystem::InjectHover(Vec2 position) {
    pending_.push_back(Pending::OfPointer(PointerInputEvent::Type::Hover, 0, position));
}

void InputSystem::InjectMouseButton(int button, bool down) {
    pending_.push_back(Pending::OfMouseButton(button, down));
}

void InputSystem::InjectScroll(Vec2 delta) {
    pending_.push_back(Pending::OfScroll(delta));
}

void InputSystem::InjectText(std::string text) {
    pending_.push_back(Pending::OfText(std::move(text)));
}

void InputSystem::InjectKeyDown(KeyCode key) {
    pending_.push_back(Pending::OfKey(key, true));
}

void InputSystem::InjectKeyUp(KeyCode key) {
    pending_.push_back(Pending::OfKey(key, false));
}

void InputSystem::InjectKey(KeyCode key) {
    // The third argument marks a tap: Apply presses the key now and queues its release for the
    // next frame.
    pending_.push_back(Pending::OfKey(key, true, true));
}

void InputSystem::AddPlatformObserver(IPlatformEventObserver& observer) {
    // Adding an observer twice keeps one entry, so a single removal is enough. The list stores the
    // address, so an observer must be removed before it is destroyed.
    if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) {
        observers_.push_back(&observer);
    }
}

void InputSystem::RemovePlatformObserver(IPlatformEventObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer),
                     observers_.end());
}

// --- the frame ---

void InputSystem::PollInput() {
    // Must come first: it clears the one-frame state that the steps below fill.
    BeginFrame();
    // Each list is taken whole before it is applied (applying may queue more for later);
    // the taken list and the queue trade storage, so neither is allocated again.
    {
        auto lease = releasing_.Lend();
        std::vector<KeyCode>& releases = lease.value();
        releases.swap(releaseNextFrame_);
        // Releases run before new input, so a key tapped in two successive frames is let go and
        // pressed again in the second. The other way round, the second press would find the key
        // still held and be lost.
        for (KeyCode key : releases) {
            ApplyKey(key, false);
        }
    }
    // Injected input first (it was given before this frame), then the script, then SDL.
    ApplyPending();
    for (const InputAction& action : script_.TakeDue(Time::frameCount())) {
        ApplyAction(action);
    }
    // Anything queued while the pump runs is applied by the call after it, so it counts for this
    // frame and not the next.
    pump_->Pump();
    ApplyPending();
}

void InputSystem::ApplyPending() {
    auto lease = applying_.Lend();
    std::vector<Pending>& taken = lease.value();
    taken.swap(pending_);
    for (const Pending& p : taken) {
        Apply(p);
    }
}

void InputSystem::BeginFrame() {
    // Touches that ended in the last frame were kept so that it could still see them; they go now.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return !InContact(t); }),
                   touches_.end());
    // A touch that gets no event this frame therefore reads as Stationary with no movement.
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.pressedThisFrame = false;
        t.releasedThisFrame = false;
    }
    frameEvents_.clear();
    buttonDown_.fill(false);
    buttonUp_.fill(false);
    pressed_.clear();
    released_.clear();
    scrollDelta_ = {};
    inputString_.clear();
}

void InputSystem::Apply(const Pending& event) {
    switch (event.kind) {
        case Pending::Kind::Pointer:
            ApplyPointer(event.pointer);
            break;
        case Pending::Kind::Key:
            ApplyKey(event.key, event.down);
            if (event.tap) {
                releaseNextFrame_.push_back(event.key);
            }
            break;
        case Pending::Kind::MouseButton:
            // Button 0 is skipped because it is derived from the touches.
            if (event.button > 0 && event.button < 3) {
                auto b = static_cast<std::size_t>(event.button);
                // Only a change of state sets a flag, so a repeated down is not a new press. A
                // down and an up in one frame set both flags and leave the button not held.
                if (event.down && !buttonHeld_[b]) {
                    buttonDown_[b] = true;
                } else if (!event.down && buttonHeld_[b]) {
                    buttonUp_[b] = true;
                }
                buttonHeld_[b] = event.down;
            }
            break;
        case Pending::Kind::Scroll:
            // Several scroll events in a frame add up: (0, 1) and (0, 2) read as (0, 3).
            scrollDelta_ += event.scroll;
            break;
        case Pending::Kind::Text:
            inputString_ += event.text;
            break;
    }
}

void InputSystem::ApplyAction(const InputAction& action) {
    switch (action.kind) {
        case InputAction::Kind::PointerDown:
            ApplyPointer({PointerInputEvent::Type::Down, action.pointerId, action.position});
            break;
        case InputAction::Kind::PointerMove:
            ApplyPointer({PointerInputEvent::Type::Move, action.pointerId, action.position});
            break;
        case InputAction::Kind::PointerUp:
            ApplyPointer({PointerInputEvent::Type::Up, action.pointerId, action.position});
            break;
        case InputAction::Kind::Hover:
            ApplyPointer({PointerInputEvent::Type::Hover, 0, action.position});
            break;
        case InputAction::Kind::KeyDown:
            ApplyKey(action.key, true);
            break;
        case InputAction::Kind::KeyUp:
            ApplyKey(action.key, false);
            break;
        case InputAction::Kind::KeyTap:
            ApplyKey(action.key, true);
            // The same tap handling as in Apply: the release waits for the next PollInput, so the
            // key reads as held for this whole frame.
            releaseNextFrame_.push_back(action.key);
            break;
        case InputAction::Kind::Text:
            inputString_ += action.text;
            break;
    }
}

void InputSystem::ApplyKey(KeyCode key, bool down) {
    if (key == KeyCode::None) {
        return;
    }
    if (down) {
        // insert reports whether the key was new, so repeated downs of a held key do not count as
        // presses. Likewise, releasing a key that is not held leaves released_ alone.
        if (held_.insert(key).second) {
            pressed_.insert(key);
        }
    } else if (held_.erase(key) != 0) {
        released_.insert(key);
    }
}

// Also finds touches that ended this frame. The pointer is good only until touches_ gains or loses
// an element.
Touch* InputSystem::FindTouch(int pointerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == pointerId) {
            return &t;
        }
    }
    return nullptr;
}

bool InputSystem::PointerIgnored(int pointerId) const {
    return ignored_.count(pointerId) != 0;
}

void InputSystem::ApplyPointer(const PointerInputEvent& event) {
    using Type = PointerInputEvent::Type;
    Touch* touch = FindTouch(event.pointerId);
    bool active = touch != nullptr && InContact(*touch);
    switch (event.type) {
        case Type::Down: {
            if (active) {
                // A second press of a pointer that is already down: only a move.
                ApplyPointer({Type::Move, event.pointerId, event.position});
                // The nested call has already recorded the move; going on would record the event a
                // second time.
                return;
            }
            if (!multiTouch_) {
                bool another = std::any_of(touches_.begin(), touches_.end(),
                                           [](const Touch& t) { return InContact(t); });
                if (another) {
                    // With multi-touch off, a second finger is remembered as ignored until its own
                    // up or cancel. Its moves stay dropped even if the first finger lifts
                    // meanwhile.
                    ignored_.insert(event.pointerId);
                    return;
                }
            }
            // A new press that is accepted ends any earlier ignoring of this pointer.
            ignored_.erase(event.pointerId);
            if (touch == nullptr) {
                Touch fresh;
                fresh.fingerId = event.pointerId;
                // Keeps touches_ in ascending finger id: with 0 and 2 down, finger 1 goes between
                // them.
                auto at = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
                    return t.fingerId > event.pointerId;
                });
                // Inserting may move the elements, so the pointer is taken from the iterator that
                // insert returns.
                touch = &*touches_.insert(at, fresh);
            }
            touch->phase = TouchPhase::Began;
            touch->position = event.position;
            // The entry may be one that ended earlier this frame and is now used again, so its old
            // movement is cleared.
            touch->deltaPosition = {};
            touch->pressedThisFrame = true;
            break;
        }
        case Type::Move:
            if (PointerIgnored(event.pointerId) || !active) {
                return;
            }
            // Movement adds up over the frame: x going from 10 to 14 and then 17 gives a delta of
            // 7.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            // A touch that began this frame keeps Began, so code watching for the start of a touch
            // still sees it.
            if (touch->phase != TouchPhase::Began) {
                touch->phase = TouchPhase::Moved;
            }
            break;
        case Type::Up:
        case Type::Cancel:
            // The end of an ignored pointer only lifts the ignoring. It is not reported, since its
            // press was not either.
            if (PointerIgnored(event.pointerId)) {
                ignored_.erase(event.pointerId);
                return;
            }
            if (!active) {
                return;
            }
            // Only an up brings a final position to take over.
            if (event.type == Type::Up) {
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
                touch->phase = TouchPhase::Ended;
            } else {
                touch->phase = TouchPhase::Canceled;
            }
            touch->releasedThisFrame = true;
            break;
        case Type::Hover:
            if (GetMouseButton(0)) {
                return;  // while pressed, the mouse moves through the touch path
            }
            mousePosition_ = event.position;
            frameEvents_.push_back(event);
            // Returns here because no touch may exist for a hover, and the code below uses touch.
            return;
    }
    // Pointer 0 also moves the mouse position. The paths that reach this point all have a touch,
    // either found in contact or just created.
    if (event.pointerId == 0) {
        mousePosition_ = touch->position;
    }
    PointerInputEvent applied = event;
    // Records the position the touch now has, which for a cancel is the last known one and not the
    // event's empty one.
    applied.position = touch->position;
    frameEvents_.push_back(applied);
}

}  // namespace eng
