/*
 * Places outlines and flies coloured stickers onto the world-space picture. ColorSticker::Setup
 * prepares size, sorting and a hidden arrival effect, then starts the flight; its completion turns
 * on the mask flag and the effect before it tells the caller. Positions are local to the parent,
 * so an object must be under its holder before these methods run.
 */
#include "game/sticker/paste/PasteStickers.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/sticker/tab/Sticker.h"
#include "game/sticker/tab/StickerPool.h"
#include "game/ui/animation/Decorations.h"

namespace kyv {

void OutlineSticker::SetData(const std::string& name, std::shared_ptr<eng::Sprite> sprite) {
    gameObject().SetName(name);
    _name = name;
    if (eng::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->SetSprite(std::move(sprite));
    }
}

void OutlineSticker::SetSizeAndPosition(eng::Vec2 position, eng::Vec2 size, int layerId) {
    transform().SetLocalPosition({position.x, position.y, 0.0f});
    if (eng::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->SetSortingOrder(layerId);
        SpriteRendererUtils::SetSize(*renderer, size);
    }
}

void OutlineSticker::Hide() {
    // Only deactivates the object; it stays out of the pool until its owner despawns it.
    gameObject().SetActive(false);
}

void ColorSticker::Setup(const Sticker& sticker, eng::Vec2 /*uiSize*/,
                         std::function<void()> onComplete) {
    eng::SpriteRenderer* renderer = spriteRenderer.Get();
    // Reset first because a pooled sticker may still carry the flag from an earlier landing.
    masked_ = false;
    if (renderer != nullptr) {
        // Layers 0, 1 and 2 sort at 1, 3 and 5, which leaves an even order free between
        // neighbours.
        renderer->SetSortingOrder(sticker.layer * 2 + 1);
        renderer->SetSprite(sticker.stickerSpr);
        SpriteRendererUtils::SetSize(*renderer, sticker.size);
        // Must be read after SetSize and before the scale is overwritten below, as it is the end
        // value of the scale tween.
        fittedScale_ = renderer->transform().localScale();
        // It pops from nothing-like big to its fitted size; the three-fold start is set and
        // at once replaced by the unit scale, as the tuning asks.
        renderer->transform().SetLocalScale(fittedScale_ * 3.0f);
        renderer->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        eng::ScaleTo(renderer->transform(), fittedScale_, kFlyDuration);
    }
    targetPos = {sticker.position.x, sticker.position.y, static_cast<float>(sticker.layer) * 0.1f};
    // Spawned under the same parent, so targetPos means the same place for both; it stays inactive
    // until the sticker lands.
    if (fxComplete.IsValid() && transform().parent() != nullptr) {
        eng::GameObject& fx = StickerPool::Spawn(fxComplete, transform().parent());
        fx.transform().SetLocalPosition(targetPos);
        fx.SetActive(false);
        fx_ = eng::WeakRef<eng::GameObject>(&fx);
    }
    // The callback holds the sticker weakly: if it is destroyed in flight, onComplete is not
    // called.
    eng::LocalMoveTo(transform(), targetPos, kFlyDuration)
        .SetEase(eng::Ease::InOutSine)
        .OnComplete([self = eng::WeakRef<ColorSticker>(this), done = std::move(onComplete)] {
            ColorSticker* sticker = self.Get();
            if (sticker == nullptr) {
                return;
            }
            sticker->masked_ = true;
            if (eng::GameObject* fx = sticker->fx_.Get()) {
                fx->SetActive(true);
            }
            if (done) {
                done();
            }
        });
}

void ColorSticker::DoJellyEffect() {
    // Finishing a running tween first puts the transform at its end value, so the scale read below
    // is a resting one and not one caught midway.
    eng::CompleteTweens(transform());
    eng::KillTweens(transform());
    const eng::Vec3 start = transform().localScale();
    eng::Sequence jelly = eng::TweenManager::Of(gameObject().scene()).NewSequence();
    jelly.SetTarget(static_cast<const void*>(this));
    // From scale 1 the sticker goes to 0.8 by 1.2, then 1.2 by 0.8, then back to 1, in 0.1 + 0.1 +
    // 0.4 = 0.6 seconds.
    jelly.Append(eng::ScaleTo(transform(), {start.x * 0.8f, start.y * 1.2f, start.z}, 0.1f)
                     .SetEase(eng::Ease::OutQuad));
    jelly.Append(eng::ScaleTo(transform(), {start.x * 1.2f, start.y * 0.8f, start.z}, 0.1f)
                     .SetEase(eng::Ease::OutQuad));
    jelly.Append(eng::ScaleTo(transform(), start, 0.4f).SetEase(eng::Ease::OutElastic, 1.0f));
    jelly.OnComplete([self = eng::WeakRef<ColorSticker>(this), start] {
        if (ColorSticker* sticker = self.Get()) {
            sticker->transform().SetLocalScale(start);
        }
    });
}

}  // namespace kyv
