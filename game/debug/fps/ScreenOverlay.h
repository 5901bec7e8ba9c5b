#pragma once

#include "engine/math/Vector.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace kyv::ScreenOverlay {

// A canvas over the whole game, in screen pixels, under `owner`'s object. The debug tools draw
// on it and read the pointer themselves, so none of its parts takes pointer hits.
eng::GameObject& AddCanvas(eng::Component& owner, const char* name, int sortingOrder);
// A part of the canvas (an eng::Image or eng::Text) in `color`.
template <typename Graphic>
Graphic& AddPart(eng::GameObject& canvas, const char* name, eng::Color color);
// Places a part by its rectangle in pixels from the screen's top-left.
void Place(eng::Component& part, float x, float yFromTop, float width, float height);

}  // namespace kyv::ScreenOverlay
