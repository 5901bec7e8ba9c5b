#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace eng {
class Button;
class RectTransform;
class Scene;
class Transform;
}  // namespace eng

namespace kyv {

class FollowWorldSpaceUI;
class UiArt;

// The building steps of the panels shown over the board (the special item's, the loot
// box's).

// A see-through "BtnClose" filling `parent` that takes the pointer: a tap anywhere off
// what lies above it closes the panel.
eng::Button& BuildCloseBackdrop(eng::Scene& scene, eng::Transform* parent);

// How a floating button over a board object looks: the follower's name and size, its
// button's name, caption and colour, how far the dialog sits above the followed point and
// the caption's size.
struct FloatingButtonLook {
    std::string name;
    std::string buttonName;
    std::string caption;
    eng::Color color;
    eng::Vec2 size;
    float lift = 0.0f;
    float captionSize = 50.0f;
};

// A follower in `field` that keeps one button over a board object: the follower, its
// dialog raised by the look's lift, and the button filling the dialog, which `button`
// receives.
FollowWorldSpaceUI& BuildFloatingButton(eng::Scene& scene, eng::RectTransform& field, UiArt& art,
                                        const FloatingButtonLook& look, eng::Button*& button);

}  // namespace kyv
