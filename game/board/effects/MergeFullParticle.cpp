/*
 * Puts a sprite's texture on a particle renderer through a property block made in Awake, so a call
 * to UpdateTexture before Awake changes nothing.
 */
#include "game/board/effects/MergeFullParticle.h"

#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"

namespace kyv {

namespace {
int MainTexId() {
    static const int id = eng::MaterialPropertyBlock::PropertyToID("_MainTex");
    return id;
}
}  // namespace

void MergeFullParticle::Awake() {
    if (psRenderer == nullptr) {
        psRenderer = GetComponent<eng::ParticleSystemRenderer>();
    }
    _mpb = std::make_unique<eng::MaterialPropertyBlock>();
}

void MergeFullParticle::UpdateTexture(const std::shared_ptr<eng::Sprite>& itemSprite) {
    if (psRenderer == nullptr || !_mpb || !itemSprite) {
        return;
    }
    // Starts from the renderer's current block, so the texture is the one value changed when it is
    // written back.
    psRenderer->GetPropertyBlock(*_mpb);
    _mpb->SetTexture(MainTexId(), itemSprite->texture());
    psRenderer->SetPropertyBlock(*_mpb);
}

}  // namespace kyv
