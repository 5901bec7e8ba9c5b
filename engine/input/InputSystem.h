#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Reusable.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class IPlatformEventObserver;
class SdlEventPump;

// The scene's input: mouse and touch as one pointer model, and keys. The mouse is pointer
// (touch) 0 while its left button is held; fingers take the lowest free pointer id. With
// multi-touch off, only the first pointer down counts until it is released. Positions are
// screen pixels with the origin at the bottom-left.
//
// Input arrives from the SDL event queue (when SDL video is initialised), from the
// injection calls and from a scripted queue; everything is applied at the start of the
// frame (PollInput), in order, so that a frame sees one consistent state. The same
// ordered list of pointer changes is what the EventSystem turns into pointer events.
//
// The SDL pump also turns quit/close into Scene::AppRequest::Quit, minimise/restore (and
// the app going to the background/foreground) into Pause/Resume, focus changes into
// FocusLost/FocusGained, and window size changes into Screen::SetSize.
class InputSystem : public SceneSystem {
  public:
    explicit InputSystem(Scene& scene);
    ~InputSystem() override;
    SystemPhase phase() const override { return SystemPhase::Input; }

    // The system that the static Input facade reads: the latest one made and alive.
    static InputSystem* Active();
    // Sets the SDL hints that make the mouse feed the touch path (and touches not feed the
    // mouse path), so that one press gives one pointer. Safe before or after SDL_Init.
    static void ConfigurePlatformHints();

    void PollInput() override;

    // --- state of this frame ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The index-th touch in order of id (a copy; a default touch when out of range).
    Touch GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // Button 0 is the primary pointer (pointer 0); 1 and 2 are the right and middle buttons.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Where pointer 0 is (or last was, or where the mouse hovers).
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseScrollDelta() const { return scrollDelta_; }

    bool GetKey(KeyCode key) const { return held_.count(key) != 0; }
    bool GetKeyDown(KeyCode key) const { return pressed_.count(key) != 0; }
    bool GetKeyUp(KeyCode key) const { return released_.count(key) != 0; }
    bool anyKey() const { return !held_.empty(); }
    bool anyKeyDown() const { return !pressed_.empty(); }
    // The characters typed this frame (UTF-8), in order; control keys are keys, not text.
    const std::string& inputString() const { return inputString_; }

    // Pointer changes applied this frame, in order (moves of ignored pointers left out).
    const std::vector<PointerInputEvent>& pointerEvents() const { return frameEvents_; }

    // --- injection (applied at the next PollInput) ---
    void InjectPointerDown(Vec2 position, int pointerId = 0);
    void InjectPointerMove(Vec2 position, int pointerId = 0);
    void InjectPointerUp(Vec2 position, int pointerId = 0);
    void InjectPointerCancel(int pointerId = 0);
    // The mouse moving without its left button.
    void InjectHover(Vec2 position);
    // Right (1) and middle (2) buttons.
    void InjectMouseButton(int button, bool down);
    void InjectScroll(Vec2 delta);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // Pressed in the next frame and released in the one after.
    void InjectKey(KeyCode key);
    // Characters typed in the next frame.
    void InjectText(std::string text);

    // Scripted input ("at frame N do X"), played from Time::frameCount().
    InputScript& script() { return script_; }
    void SetScript(InputScript script) { script_ = std::move(script); }

    // --- platform ---
    bool platformPumpEnabled() const { return pumpEnabled_; }
    void SetPlatformPumpEnabled(bool enabled) { pumpEnabled_ = enabled; }
    void AddPlatformObserver(IPlatformEventObserver& observer);
    void RemovePlatformObserver(IPlatformEventObserver& observer);
    const std::vector<IPlatformEventObserver*>& platformObservers() const { return observers_; }

  private:
    friend class SdlEventPump;

    struct Pending {
        enum class Kind { Pointer, Key, MouseButton, Scroll, Text };
        Kind kind = Kind::Pointer;
        PointerInputEvent pointer;
        KeyCode key = KeyCode::None;
        bool down = false;
        // A key pressed now and released in the following frame.
        bool tap = false;
        int button = 0;
        Vec2 scroll{};
        std::string text;

        // The record of each kind, with the fields that kind uses.
        static Pending OfPointer(PointerInputEvent::Type type, int pointerId, Vec2 position);
        static Pending OfKey(KeyCode key, bool down, bool tap = false);
        static Pending OfMouseButton(int button, bool down);
        static Pending OfScroll(Vec2 delta);
        static Pending OfText(std::string text);
    };

    void BeginFrame();
    void Apply(const Pending& event);
    // Applies what is queued in `pending_` now (what that queues waits for the next call).
    void ApplyPending();
    void ApplyPointer(const PointerInputEvent& event);
    void ApplyAction(const InputAction& action);
    void ApplyKey(KeyCode key, bool down);
    Touch* FindTouch(int pointerId);
    bool PointerIgnored(int pointerId) const;

    std::vector<Pending> pending_;
    std::vector<KeyCode> releaseNextFrame_;
    // The queues above while they are applied (storage kept from frame to frame).
    ScratchList<Pending> applying_;
    ScratchList<KeyCode> releasing_;
    InputScript script_;
    std::vector<Touch> touches_;
    std::vector<PointerInputEvent> frameEvents_;
    // Pointers refused while multi-touch is off; their moves and release are dropped too.
    std::set<int> ignored_;
    bool multiTouch_ = true;
    Vec2 mousePosition_{};
    Vec2 scrollDelta_{};
    std::string inputString_;
    std::array<bool, 3> buttonHeld_{};
    std::array<bool, 3> buttonDown_{};
    std::array<bool, 3> buttonUp_{};
    std::set<KeyCode> held_;
    std::set<KeyCode> pressed_;
    std::set<KeyCode> released_;
    bool pumpEnabled_ = true;
    std::vector<IPlatformEventObserver*> observers_;
    std::unique_ptr<SdlEventPump> pump_;
};

}  // namespace eng
