#pragma once

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace kyv {

// Fades a sprite's colour between two colours over `fadeDuration` seconds of scaled time, so
// a fade stands still while the time scale is 0. A new fade replaces the running one and
// starts from the colour reached so far, with the full duration again.
class SpriteRendererFade : public eng::Component {
  public:
    // The renderer tinted; the object's own sprite renderer unless set.
    eng::SpriteRenderer* spriteRenderer = nullptr;
    eng::Color colorA = eng::Color::White();
    eng::Color colorB = eng::Color::White();
    float fadeDuration = 0.6f;

    // Fades to colorB when true, back to colorA when false.
    void ToggleFadeToColor(bool toColorB);
    eng::Task<void> FadeToColor(eng::Color targetColor);
    bool IsFading() const { return _fadeRoutine.IsRunning(); }

  protected:
    void Awake() override;

  private:
    eng::CoroutineHandle _fadeRoutine;
};

}  // namespace kyv
