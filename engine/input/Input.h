#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"

namespace eng {

// Static access to the active InputSystem (InputSystem::Active()), for code that reads input
// the way a global input module is read. Without an input system nothing is pressed.
class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Button 0 is the primary pointer (the mouse's left button or the first finger).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left, z 0.
    static Vec3 mousePosition();
    static Vec2 mouseScrollDelta();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // The characters typed this frame (UTF-8).
    static std::string inputString();
};

}  // namespace eng
