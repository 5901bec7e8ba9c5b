/*
 * Builds each tween from a getter and a setter for one property of an element, runs it on the
 * tween manager of the element's scene and tags it with the element as target. The callbacks hold
 * plain pointers to the element and do not keep it alive. The target is what ties the tween's life
 * to the element, so a new short-cut must go through Targeted as well.
 */
#include "engine/ui/UITweens.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

TweenManager& ManagerOf(const Component& component) {
    return TweenManager::Of(component.scene());
}

// Pass the same component that the callbacks capture, not its game object, so that kill and
// complete calls on the element find the tween.
Tween Targeted(Tween tween, const Component& target) {
    tween.SetTarget(&target);
    return tween;
}

// One axis (0: x, 1: y) of the anchored position, the other left as it is during the tween.
Tween AnchorAxisTween(RectTransform& rect, int axis, float end, float duration) {
    // The callbacks outlive this call, so they copy this pointer; capturing the local by reference
    // would leave them dangling.
    RectTransform* r = &rect;
    return Targeted(ManagerOf(rect).To([r, axis] { return r->anchoredPosition()[axis]; },
                                       [r, axis](float value) {
                                           // Read anew at every step, so the other axis may change
                                           // meanwhile: if x has moved from 10 to 15 when y
                                           // reaches 50, this writes (15, 50) and does not reset
                                           // x.
                                           Vec2 v = r->anchoredPosition();
                                           v[axis] = value;
                                           r->SetAnchoredPosition(v);
                                       },
                                       end, duration),
                    rect);
}

}  // namespace

Tween FadeTo(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Targeted(ManagerOf(group).To([g] { return g->alpha(); },
                                        [g](float value) { g->SetAlpha(value); }, alpha, duration),
                    group);
}

Tween FadeTo(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return Targeted(ManagerOf(graphic).ToAlpha([g] { return g->color(); },
                                               [g](Color c) { g->SetColor(c); }, alpha, duration),
                    graphic);
}

// Writes alpha too, so it competes with a FadeTo running on the same graphic: the last to write
// wins.
Tween ColorTo(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    return Targeted(ManagerOf(graphic).To([g] { return g->color(); },
                                          [g](Color c) { g->SetColor(c); }, end, duration),
                    graphic);
}

// Sets both axes at every step and so overrides a single-axis tween on the same rectangle.
Tween AnchorPosTo(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return Targeted(ManagerOf(rect).To([r] { return r->anchoredPosition(); },
                                       [r](Vec2 v) { r->SetAnchoredPosition(v); }, end, duration),
                    rect);
}

// Can run beside AnchorPosYTo on one rectangle, each with its own duration.
Tween AnchorPosXTo(RectTransform& rect, float x, float duration) {
    return AnchorAxisTween(rect, 0, x, duration);
}

Tween AnchorPosYTo(RectTransform& rect, float y, float duration) {
    return AnchorAxisTween(rect, 1, y, duration);
}

// With anchors spanning 200 units, an end of 50 gives a width of 250 and an end of -20 gives 180.
Tween SizeDeltaTo(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return Targeted(ManagerOf(rect).To([r] { return r->sizeDelta(); },
                                       [r](Vec2 v) { r->SetSizeDelta(v); }, end, duration),
                    rect);
}

// `end` is passed on as given, with no clamping here.
Tween FillAmountTo(Image& image, float end, float duration) {
    Image* i = &image;
    return Targeted(
        ManagerOf(image).To([i] { return i->fillAmount(); },
                            [i](float value) { i->SetFillAmount(value); }, end, duration),
        image);
}

}  // namespace eng
