#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace eng {
class Transform;
}  // namespace eng

namespace kyv {

// A short text that rises from a point and fades away, then removes itself: the change
// texts of the bars and the messages shown over the popup layer.
class FloatingText {
  public:
    static constexpr float kDuration = 1.0f;
    static constexpr float kRise = 90.0f;

    // Adds the text, an object named "FlyText", as a child of `parent` at `position`
    // (relative to its centre).
    static void Show(eng::Transform& parent, const std::string& text, eng::Color color,
                     eng::Vec2 position, float fontSize = 48.0f);
};

}  // namespace kyv
