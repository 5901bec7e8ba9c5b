#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class Graphic;
class Transform;

// The colours of a control's states, multiplied over its target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromRgba8(245, 245, 245);
    Color pressedColor = Color::FromRgba8(200, 200, 200);
    Color disabledColor = Color::FromRgba8(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Base of the controls: whether it takes input (`interactable`, and every CanvasGroup
// above it interactable), and how it shows its state: a colour tint of its target graphic
// or a scale of its target transform, faded over real time.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint, Scale };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, active and enabled, and no group above forbids it.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition transition) { transition_ = transition; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // Scale transition: the transform scaled (this object's by default) and the factor when
    // pressed and when highlighted.
    Transform* scaleTarget() const;
    void SetScaleTarget(Transform* target);
    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    float highlightedScale() const { return highlightedScale_; }
    void SetHighlightedScale(float scale) { highlightedScale_ = scale; }

    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyState(bool instant);

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    WeakRef<Graphic> targetGraphic_;
    WeakRef<Transform> scaleTarget_;
    bool hasScaleTarget_ = false;
    float pressedScale_ = 0.92f;
    float highlightedScale_ = 1.0f;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    // Fade of the tint / scale factor towards the state's value.
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    float scaleFrom_ = 1.0f;
    float scaleTo_ = 1.0f;
    float scaleApplied_ = 1.0f;
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
    State lastState_ = State::Normal;
};

}  // namespace eng
