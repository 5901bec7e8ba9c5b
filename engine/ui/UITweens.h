#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Short-cuts for tweening user-interface elements through their scene's tween manager, the
// companions of the transform short-cuts. Every tween made here has the element as its
// target, so it stops once the element (or its object) is destroyed and can be killed or
// completed with KillTweens / CompleteTweens on the element.

// The group's alpha.
Tween FadeTo(CanvasGroup& group, float alpha, float duration);
// The alpha of the element's colour; its other channels are left as they are.
Tween FadeTo(Graphic& graphic, float alpha, float duration);
// The element's whole colour.
Tween ColorTo(Graphic& graphic, Color end, float duration);
// The anchored position, or one axis of it.
Tween AnchorPosTo(RectTransform& rect, Vec2 end, float duration);
Tween AnchorPosXTo(RectTransform& rect, float x, float duration);
Tween AnchorPosYTo(RectTransform& rect, float y, float duration);
// The size beyond the anchors' span.
Tween SizeDeltaTo(RectTransform& rect, Vec2 end, float duration);
// The shown part of a filled image (0..1).
Tween FillAmountTo(Image& image, float end, float duration);

}  // namespace eng
