#pragma once

#include <memory>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace eng {
class SpriteRenderer;
}

namespace kyv {

// Shows a clockwise sector of a sprite proportional to `fillAmount` ("_Fill").
class SpriteRendererFillRadial : public eng::Component {
  public:
    float fillAmount = 1.0f;

    void SetFill(float value);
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
