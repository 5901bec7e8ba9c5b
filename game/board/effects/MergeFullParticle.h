#pragma once

#include <memory>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace eng {
class SpriteRenderer;
class Sprite;
}  // namespace eng

namespace kyv {

// The effect of a final merge: it shows the finished sticker's picture by replacing the
// texture ("_MainTex") of its renderer through the renderer's own property block.
class MergeFullParticle : public eng::Component {
  public:
    // The effect's renderer; the object's own sprite renderer unless set.
    eng::SpriteRenderer* psRenderer = nullptr;

    void UpdateTexture(const std::shared_ptr<eng::Sprite>& itemSprite);

  protected:
    void Awake() override;

  private:
    std::unique_ptr<eng::MaterialPropertyBlock> _mpb;
};

}  // namespace kyv
