#pragma once

#include <memory>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

namespace eng {
class ParticleSystemRenderer;
class Sprite;
}  // namespace eng

namespace kyv {

// The effect of a final merge: it shows the finished sticker's picture by replacing the
// texture ("_MainTex") of its particle renderer through the renderer's own property block, so
// its particles are small copies of the picture.
class MergeFullParticle : public eng::Component {
  public:
    // The effect's particle renderer; the object's own unless set.
    eng::ParticleSystemRenderer* psRenderer = nullptr;

    void UpdateTexture(const std::shared_ptr<eng::Sprite>& itemSprite);

  protected:
    void Awake() override;

  private:
    std::unique_ptr<eng::MaterialPropertyBlock> _mpb;
};

}  // namespace kyv
