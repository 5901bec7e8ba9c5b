/*
 * Keeps the fill settings in public fields and copies them to the sprite renderer's property block
 * in ApplyFill. SetFill and each step of a DOFill tween go through that method, while a direct
 * change to a field shows only at the next ApplyFill.
 */
#include "game/board/effects/SpriteRendererFill.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace kyv {

namespace {
struct FillIds {
    int fillAmount = eng::MaterialPropertyBlock::PropertyToID("_FillAmount");
    int fillType = eng::MaterialPropertyBlock::PropertyToID("_FillType");
    int invert = eng::MaterialPropertyBlock::PropertyToID("_Invert");
};
// Resolved once per process.
const FillIds& Ids() {
    static const FillIds ids;
    return ids;
}
}  // namespace

void SpriteRendererFill::Awake() {
    Init();
    ApplyFill();
}

// Repeats the work of Awake so that fields changed while the component was disabled reach the
// renderer.
void SpriteRendererFill::OnEnable() {
    Init();
    ApplyFill();
}

// Can be called repeatedly: a renderer given earlier through SetRenderer and an existing block are
// both kept.
void SpriteRendererFill::Init() {
    if (_sr == nullptr) {
        _sr = GetComponent<eng::SpriteRenderer>();
    }
    if (!_mpb) {
        _mpb = std::make_unique<eng::MaterialPropertyBlock>();
    }
}

void SpriteRendererFill::ApplyFill() {
    if (_sr == nullptr || !_mpb) {
        return;
    }
    // Reads the current block first so that properties set by others are written back unchanged.
    _sr->GetPropertyBlock(*_mpb);
    _mpb->SetFloat(Ids().fillAmount, fillAmount);
    _mpb->SetInt(Ids().fillType, static_cast<int>(fillType));
    _mpb->SetInt(Ids().invert, invert ? 1 : 0);
    _sr->SetPropertyBlock(*_mpb);
}

void SpriteRendererFill::SetFill(float value) {
    fillAmount = value;
    ApplyFill();
}

void SpriteRendererFill::DOFill(float target, float duration, std::function<void()> onComplete) {
    // The tween may outlive this component, so its callbacks hold a weak reference; once the
    // component is gone the getter gives 0 and the setter does nothing.
    eng::WeakRef<SpriteRendererFill> self(this);
    auto tween =
        eng::TweenManager::Of(scene()).To([self] { return self ? self->fillAmount : 0.0f; },
                                          [self](float value) {
                                              if (self) {
                                                  self->SetFill(value);
                                              }
                                          },
                                          target, duration);
    // Naming this component as target lets KillTarget find the tween.
    tween.SetEase(eng::Ease::Linear).SetTarget(this);
    if (onComplete) {
        tween.OnComplete(std::move(onComplete));
    }
}

}  // namespace kyv
