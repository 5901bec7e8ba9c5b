/*
 * Unrolls a sticker sideways by growing its x scale while moving its centre, so that the left edge
 * holds still. The first component runs by itself: Start records the left edge, then Update
 * alternates between a timed rest and growth steps that go through ApplyTransform. The second runs
 * on request: DoPasteStickerAnimation records the ends, scale and left edge of the run, and a
 * tween feeds SetTwisted, which writes the shader value and derives the shown width and position
 * from it.
 */
#include "game/sticker/paste/PasterStickerEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Time.h"
#include "engine/log/Log.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace kyv {

void PasterStickerEffect::Start() {
    if (spriteRenderer.Get() == nullptr) {
        spriteRenderer =
            eng::WeakRef<eng::SpriteRenderer>(gameObject().GetComponent<eng::SpriteRenderer>());
    }
    // The width has to be read before the x scale drops to zero below. With the centre at x 5 and
    // an extent of 2, basePosition.x becomes 3, the left edge.
    float extent = 0.0f;
    if (eng::SpriteRenderer* renderer = spriteRenderer.Get()) {
        extent = renderer->bounds().extents.x;
    }
    leftPivotOffset = {-extent, 0.0f, 0.0f};
    basePosition = transform().position() + leftPivotOffset;
    transform().SetLocalScale({0.0f, 1.0f, 1.0f});
}

void PasterStickerEffect::Update() {
    const float dt = eng::Time::deltaTime();
    // The first rest follows Start and shows nothing, as the scale is still zero; later rests show
    // the finished sticker. The reset to zero reaches the transform with the next frame's step.
    if (currentState == State::Idle) {
        stateTimer += dt;
        if (stateTimer >= pauseDuration) {
            stateTimer = 0.0f;
            currentState = State::Pasting;
            currentScaleX = 0.0f;
        }
        return;
    }
    const float step = pasteSpeed * dt;
    // The clamp limits the change to one step and lets the last one land on the target instead of
    // passing it. At speed 2 and 0.02 s per frame a step is 0.04, so a full paste takes about 0.5
    // s.
    currentScaleX = currentScaleX + std::clamp(targetScaleX - currentScaleX, -step, step);
    ApplyTransform();
    if (std::abs(currentScaleX - targetScaleX) < 1e-4f) {
        stateTimer = 0.0f;
        currentState = State::Idle;
    }
}

void PasterStickerEffect::ApplyTransform() {
    transform().SetRotationZ((1.0f - currentScaleX) * curlAmount);
    transform().SetLocalScale({currentScaleX, 1.0f, 1.0f});
    // The left edge stays put: the centre sits half the shown width to its right, along the
    // curled direction.
    const float radians = transform().rotationZ() * 3.14159265f / 180.0f;
    // At extent 2 and scale 0.5 this gives 1, and a curl of 15 leaves 7.5 degrees, so the centre
    // lies about 0.99 right of and 0.13 above the left edge.
    const float half = -leftPivotOffset.x * currentScaleX;
    transform().SetPosition({basePosition.x + std::cos(radians) * half,
                             basePosition.y + std::sin(radians) * half, basePosition.z});
}

void PasteAnimation::DoPasteStickerAnimation(std::shared_ptr<eng::Sprite> picture,
                                             eng::Vec3 position, eng::Vec3 scale,
                                             const PasteStickerAnimationConfig& config,
                                             std::function<void()> callback) {
    eng::SpriteRenderer* renderer = meshRenderer.Get();
    if (renderer == nullptr) {
        renderer = gameObject().GetComponent<eng::SpriteRenderer>();
        meshRenderer = eng::WeakRef<eng::SpriteRenderer>(renderer);
    }
    // Replaces the callback of a run still under way, which therefore never hears of its end.
    _endCallback = std::move(callback);
    start_ = config.StartShaderValue;
    end_ = config.EndShaderValue;
    scale_ = scale;
    if (renderer != nullptr) {
        renderer->SetSprite(picture);
        eng::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        block.SetFloat("_ToggleSwitch", static_cast<float>(config.DirectionToggle));
        renderer->SetPropertyBlock(block);
    }
    // Position and scale go in before the bounds are read, so that the left edge belongs to the
    // picture at its full final size.
    transform().SetPosition(position);
    transform().SetLocalScale(scale);
    float extent = 0.0f;
    if (renderer != nullptr) {
        extent = renderer->bounds().extents.x;
    }
    leftEdge_ = position - eng::Vec3{extent, 0.0f, 0.0f};
    // Puts twisted_ at the start value, which the tween's getter reads as its origin.
    SetTwisted(start_);
    _pasteStickerTween.Kill();
    eng::WeakRef<PasteAnimation> self(this);
    _pasteStickerTween = eng::TweenManager::Of(gameObject().scene())
                             .To([self] { return self.Get() ? self.Get()->twisted_ : 0.0f; },
                                 [self](float value) {
                                     if (PasteAnimation* paste = self.Get()) {
                                         paste->SetTwisted(value);
                                     }
                                 },
                                 end_, config.Duration)
                             .SetEase(config.Ease)
                             .OnComplete([self] {
                                 if (PasteAnimation* paste = self.Get()) {
                                     // Calls a copy, because the callback may start another paste
                                     // and so overwrite _endCallback while it is running.
                                     if (auto done = paste->_endCallback) {
                                         done();
                                     }
                                 }
                             });
}

void PasteAnimation::SetTwisted(float value) {
    twisted_ = value;
    if (eng::SpriteRenderer* renderer = meshRenderer.Get()) {
        eng::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        block.SetFloat("_Twisted", value);
        renderer->SetPropertyBlock(block);
    }
    // The share unrolled so far, from nothing at the start value to all at the end value.
    const float span = end_ - start_;
    // The ratio also works for a falling twist: from 2.2 to 0.5 the span is -1.7, and the value
    // 1.35 gives -0.85 / -1.7 = 0.5. Equal ends would divide by zero, so they count as fully
    // shown.
    const float shown = span == 0.0f ? 1.0f : std::clamp((value - start_) / span, 0.0f, 1.0f);
    transform().SetLocalScale({scale_.x * shown, scale_.y, scale_.z});
    float extent = 0.0f;
    if (eng::SpriteRenderer* renderer = meshRenderer.Get();
        renderer != nullptr && renderer->sprite()) {
        extent = renderer->sprite()->bounds().extents.x * std::abs(scale_.x);
    }
    transform().SetPosition({leftEdge_.x + extent * shown, leftEdge_.y, leftEdge_.z});
}

void PasteAnimation::DoAnim() {
    PasteStickerAnimationConfig config;
    config.Duration = 1.5f;
    config.Ease = eng::Ease::InOutSine;
    config.StartShaderValue = 2.2f;
    config.EndShaderValue = 0.5f;
    config.DirectionToggle = 0;
    config.RewardCount = 1;
    DoPasteStickerAnimation(sprite, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, config,
                            [] { eng::Log::Info("Animation Complete!"); });
}

}  // namespace kyv
