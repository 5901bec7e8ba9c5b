#pragma once

#include "engine/math/Vector.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One pointer in contact this frame: a finger, or the mouse while its left button is held
// (the mouse is pointer 0). Positions are screen pixels with the origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vec2 position{};
    // Movement since the previous frame.
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
    // Pressed / released in this frame (both can hold for a quick tap).
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// A pointer change as the input layer hands it on, in the order it happened.
struct PointerInputEvent {
    enum class Type { Down, Move, Up, Cancel, Hover };
    Type type = Type::Move;
    int pointerId = 0;
    Vec2 position{};
};

}  // namespace eng
