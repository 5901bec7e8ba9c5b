/*
 * Drains SDL's event queue and sorts what it finds into two routes. Pointer, button, scroll, key
 * and text events become records appended to the input system's pending list, while application
 * requests and the screen size are passed on at once. Pointer positions are converted with the
 * Screen size current at that moment, so a resize affects the events polled after it. A finger has
 * to be seen going down before its motion or release counts, because those look up the id stored
 * by the press.
 */
#include "engine/input/SdlEventPump.h"

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlatformEvents.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// The range cases need the letters, digits and function keys to be consecutive in KeyCode, in the
// same order as SDL's: SDLK_c is 2 past SDLK_a, and A + 2 is KeyCode::C. Reordering the enum would
// silently remap keys. A key with no counterpart gives nothing and Translate drops it.
std::optional<KeyCode> MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // the phone's back key
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return std::nullopt;
    }
}

// A window-space mouse point (origin top-left) in screen pixels (origin bottom-left).
Vec2 FromWindowPoint(std::uint32_t windowId, int x, int y) {
    // Window units and screen pixels can differ on high-density displays, so each axis is scaled
    // before y is flipped. With an 800x600 window and a 1600x1200 screen, point (200, 150) becomes
    // x = 400 and y = 1200 - 300 = 900.
    float screenW = static_cast<float>(Screen::width());
    float screenH = static_cast<float>(Screen::height());
    int w = 0;
    int h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(window, &w, &h);
    }
    // An unknown window or an empty size would divide by zero below, so the point is taken as
    // pixels already and only flipped.
    if (w <= 0 || h <= 0) {
        return {static_cast<float>(x), screenH - static_cast<float>(y)};
    }
    return {static_cast<float>(x) * screenW / static_cast<float>(w),
            screenH - static_cast<float>(y) * screenH / static_cast<float>(h)};
}

// A finger's normalised window point (0..1, origin top-left) in screen pixels.
Vec2 FromNormalisedPoint(float x, float y) {
    // On a 1000x800 screen, (0.25, 0.25) gives (250, 600): a quarter down from the top is three
    // quarters up from the bottom.
    return {x * static_cast<float>(Screen::width()),
            (1.0f - y) * static_cast<float>(Screen::height())};
}

}  // namespace

void SdlEventPump::Pump() {
    // Returning here leaves SDL's queue unread, so events are not consumed while pumping is off.
    if (!input_.pumpEnabled_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Translate(event);
        // The loop runs over a fresh copy for each event, so an observer may add or remove
        // observers from its callback without breaking the iteration. One removed during an event
        // can still be called for that event and must outlive it.
        for (IPlatformEventObserver* observer :
             std::vector<IPlatformEventObserver*>(input_.observers_)) {
            observer->OnPlatformEvent(event);
        }
    }
}

// Fingers are keyed by device and finger id together, so equal finger ids on two touch devices
// stay apart. Only a press passes `create`; otherwise an unknown finger gives -1.
int SdlEventPump::PointerFor(std::int64_t touchId, std::int64_t fingerId, bool create) {
    auto key = std::make_pair(touchId, fingerId);
    if (auto it = fingers_.find(key); it != fingers_.end()) {
        return it->second;
    }
    if (!create) {
        return -1;
    }
    // The lowest id no finger holds now: the first finger (or the mouse) is pointer 0.
    int id = 0;
    // The map is ordered by finger, not by pointer id, so each time the candidate is raised the
    // scan starts over. With stored ids 1 then 0, candidate 0 passes the first entry, hits the
    // second and becomes 1; the rescan then finds 1 taken and settles on 2.
    bool taken = true;
    while (taken) {
        taken = false;
        for (const auto& [finger, pointer] : fingers_) {
            if (pointer == id) {
                taken = true;
                ++id;
                break;
            }
        }
    }
    fingers_[key] = id;
    return id;
}

void SdlEventPump::Translate(const SDL_Event& event) {
    Scene& scene = input_.scene();
    auto pointer = [&](PointerInputEvent::Type type, int id, Vec2 position) {
        input_.pending_.push_back(InputSystem::Pending::OfPointer(type, id, position));
    };
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            scene.RequestApplication(Scene::AppRequest::Quit);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            scene.RequestApplication(Scene::AppRequest::Pause);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            scene.RequestApplication(Scene::AppRequest::Resume);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    scene.RequestApplication(Scene::AppRequest::Quit);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    scene.RequestApplication(Scene::AppRequest::Pause);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    scene.RequestApplication(Scene::AppRequest::Resume);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    scene.RequestApplication(Scene::AppRequest::FocusGained);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    scene.RequestApplication(Scene::AppRequest::FocusLost);
                    break;
                // The event's own size is in window units and serves only as a fallback; the pixel
                // size replaces it when the window is found. A zero size is skipped, which keeps
                // the last usable Screen size for the point conversions.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int w = event.window.data1;
                    int h = event.window.data2;
                    if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID)) {
                        SDL_GetWindowSizeInPixels(window, &w, &h);
                    }
                    if (w > 0 && h > 0) {
                        Screen::SetSize(w, h);
                    }
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_FINGERDOWN: {
            int id = PointerFor(event.tfinger.touchId, event.tfinger.fingerId, true);
            pointer(PointerInputEvent::Type::Down, id,
                    FromNormalisedPoint(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            // No id is created here, so motion from a finger whose press was not seen is dropped.
            int id = PointerFor(event.tfinger.touchId, event.tfinger.fingerId, false);
            if (id >= 0) {
                pointer(PointerInputEvent::Type::Move, id,
                        FromNormalisedPoint(event.tfinger.x, event.tfinger.y));
            }
            break;
        }
        case SDL_FINGERUP: {
            int id = PointerFor(event.tfinger.touchId, event.tfinger.fingerId, false);
            if (id >= 0) {
                pointer(PointerInputEvent::Type::Up, id,
                        FromNormalisedPoint(event.tfinger.x, event.tfinger.y));
                // The id is looked up before the entry goes, and erasing it frees the id for the
                // next finger, even within the same pump. The queued release still comes before
                // that finger's press.
                fingers_.erase({event.tfinger.touchId, event.tfinger.fingerId});
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                break;  // made from a touch, which came through the finger path
            }
            bool leftHeld = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            Vec2 p = FromWindowPoint(event.motion.windowID, event.motion.x, event.motion.y);
            // Without the left button the mouse only hovers. With it held and the mouse-to-touch
            // hint on, nothing is queued here, since SDL's synthetic finger motion already reports
            // the drag and a second move would double it.
            if (!leftHeld) {
                pointer(PointerInputEvent::Type::Hover, 0, p);
            } else if (!SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE)) {
                // The mouse does not feed the touch path: it is pointer 0 itself.
                pointer(PointerInputEvent::Type::Move, 0, p);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) {
                // The same hint decides the press and the release, so a left click reaches the
                // queue by one path only.
                if (!SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE)) {
                    pointer(down ? PointerInputEvent::Type::Down : PointerInputEvent::Type::Up, 0,
                            FromWindowPoint(event.button.windowID, event.button.x, event.button.y));
                }
                break;  // otherwise the synthetic finger event carries it
            }
            // The left button has already left the case, so this maps to the numbers
            // GetMouseButton uses; extra buttons become -1 and are dropped.
            int button = event.button.button == SDL_BUTTON_RIGHT    ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
            if (button > 0) {
                input_.pending_.push_back(InputSystem::Pending::OfMouseButton(button, down));
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // SDL marks reversed scrolling as flipped, and multiplying by -1 undoes it: a flipped
            // y of 1 is queued as -1.
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_.pending_.push_back(
                InputSystem::Pending::OfScroll({sign * static_cast<float>(event.wheel.x),
                                                sign * static_cast<float>(event.wheel.y)}));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send repeated key-down events; dropping them leaves one press
            // per hold.
            if (event.key.repeat != 0) {
                break;
            }
            if (std::optional<KeyCode> key = MapKey(event.key.keysym.sym)) {
                input_.pending_.push_back(
                    InputSystem::Pending::OfKey(*key, event.type == SDL_KEYDOWN));
            }
            break;
        }
        case SDL_TEXTINPUT:
            // The characters sit in a buffer inside the event, which the next poll overwrites;
            // OfText takes a std::string, so they are copied here.
            input_.pending_.push_back(InputSystem::Pending::OfText(event.text.text));
            break;
        default:
            break;
    }
}

}  // namespace eng
