#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace eng {
class Transform;
}  // namespace eng

namespace kyv {

// A short text that rises from a point and fades away, then switches itself off: the
// change texts of the bars and the messages shown over the popup layer. A finished text is
// kept under its parent and shown again by the next one there.
class FloatingText {
  public:
    static constexpr float kDuration = 1.0f;
    static constexpr float kRise = 90.0f;

    // Shows the text, an object named "FlyText" (a finished one, or a new one), as the last
    // child of `parent` at `position` (relative to its centre).
    static void Show(eng::Transform& parent, const std::string& text, eng::Color color,
                     eng::Vec2 position, float fontSize = 48.0f);
};

}  // namespace kyv
