#pragma once

#include <functional>
#include <memory>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace kyv {

// Shows a share of a sprite, horizontally or vertically (from the opposite end when
// inverted), through the renderer's property block: "_FillAmount", "_FillType", "_Invert".
class SpriteRendererFill : public eng::Component {
  public:
    enum class FillType { Horizontal = 0, Vertical = 1 };

    float fillAmount = 1.0f;
    FillType fillType = FillType::Horizontal;
    bool invert = false;

    // Stores the value as given (not clamped) and applies it.
    void SetFill(float value);
    // Tweens the amount from its current value to `target` over `duration` seconds, linear,
    // applying it at every step, then calls `onComplete` when given.
    void DOFill(float target, float duration, std::function<void()> onComplete = {});
    // Takes the object's sprite renderer when none is set and makes the property block.
    void Init();
    void ApplyFill();

    void SetRenderer(eng::SpriteRenderer* renderer) { _sr = renderer; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    eng::SpriteRenderer* _sr = nullptr;
    std::unique_ptr<eng::MaterialPropertyBlock> _mpb;
};

}  // namespace kyv
