/*
 * Turns pointer events and interactability into a visible state and fades the target towards it.
 * The pointer handlers set two flags, currentState derives the state from them, ApplyState picks
 * the end tint and scale and starts a fade, and Update advances it. Update also compares the state
 * with lastState_, which catches changes that come without an event, such as a CanvasGroup turning
 * non-interactable. scaleApplied_ holds the factor already multiplied into the target's scale, so
 * each step multiplies by a ratio and keeps scaling done by other code.
 */
#include "engine/ui/Selectable.h"

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng {

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = WeakRef<Graphic>(graphic);
}

void Selectable::Awake() {
    if (targetGraphic_.Get() == nullptr) {
        targetGraphic_ = WeakRef<Graphic>(GetComponent<Graphic>());
    }
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    // Both flags are dropped so that enabling the control again does not bring back an old press
    // or hover.
    pointerDown_ = false;
    pointerInside_ = false;
    // Leave the target as if nothing had been pressed.
    if (Graphic* g = targetGraphic_.Get()) {
        g->SetTint(Color::White());
    }
    if (Transform* t = scaleTarget();
        t != nullptr && scaleApplied_ != 1.0f && scaleApplied_ != 0.0f) {
        Vec3 s = t->localScale();
        float k = 1.0f / scaleApplied_;
        t->SetLocalScale({s.x * k, s.y * k, s.z});
    }
    scaleApplied_ = 1.0f;
    fading_ = false;
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) {
        return;
    }
    interactable_ = value;
    // The press is dropped but the hover is kept, so a control made interactable again under the
    // pointer shows Highlighted, not Pressed.
    if (!value) {
        pointerDown_ = false;
    }
    if (isActiveAndEnabled()) {
        ApplyState(false);
    }
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableFor(gameObject());
}

Transform* Selectable::scaleTarget() const {
    // A target that was set and has since been destroyed gives null, not this object's transform,
    // so callers check for null.
    return hasScaleTarget_ ? scaleTarget_.Get() : &transform();
}

void Selectable::SetScaleTarget(Transform* target) {
    scaleTarget_ = WeakRef<Transform>(target);
    hasScaleTarget_ = target != nullptr;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    // Pressed needs both flags: dragging off the control shows Normal, and dragging back before
    // release shows Pressed again.
    if (pointerDown_ && pointerInside_) {
        return State::Pressed;
    }
    if (pointerInside_) {
        return State::Highlighted;
    }
    return State::Normal;
}

void Selectable::ApplyState(bool instant) {
    State state = currentState();
    lastState_ = state;
    Color tint = colors_.normalColor;
    float scale = 1.0f;
    switch (state) {
        case State::Normal:
            break;
        case State::Highlighted:
            tint = colors_.highlightedColor;
            scale = highlightedScale_;
            break;
        case State::Pressed:
            tint = colors_.pressedColor;
            scale = pressedScale_;
            break;
        case State::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    tint = {tint.r * colors_.colorMultiplier, tint.g * colors_.colorMultiplier,
            tint.b * colors_.colorMultiplier, tint.a * colors_.colorMultiplier};
    if (transition_ != Transition::ColorTint) {
        tint = Color::White();
    }
    if (transition_ != Transition::Scale) {
        scale = 1.0f;
    }
    Graphic* g = targetGraphic_.Get();
    // The fade starts from the tint now on show, so a state change in mid-fade continues without a
    // jump.
    tintFrom_ = g ? g->tint() : Color::White();
    tintTo_ = tint;
    scaleFrom_ = scaleApplied_;
    scaleTo_ = scale;
    fadeElapsed_ = 0.0f;
    fading_ = !instant && colors_.fadeDuration > 0.0f;
    if (!fading_) {
        // A full elapsed time makes t come out as 1 in Update. lastState_ is already set, so
        // Update does not call back into ApplyState.
        fadeElapsed_ = colors_.fadeDuration;
        fading_ = true;  // one step applies the end values
        Update();
    }
}

void Selectable::Update() {
    if (currentState() != lastState_) {
        ApplyState(false);
    }
    if (!fading_) {
        return;
    }
    fadeElapsed_ += fadeElapsed_ >= colors_.fadeDuration ? 0.0f : Time::unscaledDeltaTime();
    float t = colors_.fadeDuration > 0.0f ? Clamp01(fadeElapsed_ / colors_.fadeDuration) : 1.0f;
    if (Graphic* g = targetGraphic_.Get()) {
        g->SetTint(Color::Lerp(tintFrom_, tintTo_, t));
    }
    float factor = Lerp(scaleFrom_, scaleTo_, t);
    if (Transform* target = scaleTarget();
        target != nullptr && factor != scaleApplied_ && scaleApplied_ != 0.0f) {
        Vec3 s = target->localScale();
        // With the default pressed scale of 0.92 and fade of 0.1 s, 0.05 s in gives factor 0.96
        // and k 0.96; a next step to 0.92 multiplies by 0.92 / 0.96, which leaves 0.92 in all.
        float k = factor / scaleApplied_;
        target->SetLocalScale({s.x * k, s.y * k, s.z});
        scaleApplied_ = factor;
    }
    if (t >= 1.0f) {
        fading_ = false;
    }
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (!IsInteractable()) {
        return;
    }
    pointerDown_ = true;
    // Counted as inside even if no enter event came first, since currentState would otherwise not
    // report Pressed.
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    pointerDown_ = false;
    if (isActiveAndEnabled()) {
        ApplyState(false);
    }
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    pointerInside_ = true;
    if (isActiveAndEnabled()) {
        ApplyState(false);
    }
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    pointerInside_ = false;
    if (isActiveAndEnabled()) {
        ApplyState(false);
    }
}

}  // namespace eng
