/*
 * Copies fillAmount to the sprite renderer's property block on waking, on each enabling and on
 * each SetFill; a direct change to the field waits for the next ApplyFill.
 */
#include "game/board/effects/SpriteRendererFillRadial.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace kyv {

namespace {
int FillId() {
    static const int id = eng::MaterialPropertyBlock::PropertyToID("_Fill");
    return id;
}
}  // namespace

void SpriteRendererFillRadial::Awake() {
    Init();
    ApplyFill();
}

void SpriteRendererFillRadial::OnEnable() {
    Init();
    ApplyFill();
}

// Fills in only what is missing, so a renderer given through SetRenderer is kept.
void SpriteRendererFillRadial::Init() {
    if (_sr == nullptr) {
        _sr = GetComponent<eng::SpriteRenderer>();
    }
    if (!_mpb) {
        _mpb = std::make_unique<eng::MaterialPropertyBlock>();
    }
}

void SpriteRendererFillRadial::ApplyFill() {
    if (_sr == nullptr || !_mpb) {
        return;
    }
    // Other properties already in the renderer's block survive because it is read before the
    // write.
    _sr->GetPropertyBlock(*_mpb);
    _mpb->SetFloat(FillId(), fillAmount);
    _sr->SetPropertyBlock(*_mpb);
}

void SpriteRendererFillRadial::SetFill(float value) {
    fillAmount = value;
    ApplyFill();
}

}  // namespace kyv
