/*
 * Prepares, measures, reveals and hides the picture that stickers are pasted on.
 * EnablePasteGameplay comes first, as it assigns the sprites that GetBackgroundSize measures and
 * FillColorBg later uncovers; HidePasteGameplay switches the sticker group, colour picture and
 * fireworks off again. Slot sizes and positions are left to StickerGeometry, and the drop test to
 * a free function that other callers can share. Scene parts are weak references tested before use,
 * so a part that is gone skips its own step.
 */
#include "game/sticker/paste/StickerGameplayGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "game/board/effects/SpriteRendererFill.h"
#include "game/core/registry/Pool.h"
#include "game/sticker/tab/StickerGeometry.h"
#include "game/ui/animation/Decorations.h"

namespace kyv {
namespace {

// The whitened colour picture: drawn in plain white at full strength.
constexpr eng::Color kWhitened{1.0f, 1.0f, 1.0f, 1.0f};
// Length of the colour reveal, and of the plain wait that takes its place when there is no fill
// component.
constexpr float kFillSeconds = 3.5f;
constexpr float kFireworksAt = 1.5f;

}  // namespace

bool IsStickerOverlapping(eng::Vec2 boundSize, eng::Vec3 currentPos, eng::Vec3 targetPos,
                          float tolerance) {
    // Depth is ignored. For bounds of 2 by 1 and a tolerance of 0.6 the threshold is 1.2: an
    // offset of (0.8, 0.8) is about 1.13 away and counts, while (1, 0.8) is about 1.28 away and
    // does not. A distance equal to the threshold counts.
    const float d = eng::Vec2::Distance({currentPos.x, currentPos.y}, {targetPos.x, targetPos.y});
    const float threshold = std::max(boundSize.x, boundSize.y) * tolerance;
    const bool overlapping = d <= threshold;
    if (overlapping) {
        eng::Log::InfoF("Overlapping (distance {:.3f}, threshold {:.3f})", d, threshold);
    } else {
        eng::Log::InfoF("Not overlapping (distance {:.3f}, threshold {:.3f})", d, threshold);
    }
    return overlapping;
}

void StickerGameplayGroup::LocateGroup() {
    Pool::Set(this);
}

void StickerGameplayGroup::EnablePasteGameplay(std::shared_ptr<eng::Sprite> whiteBg,
                                               std::shared_ptr<eng::Sprite> colorBg) {
    eng::SpriteRenderer* bg = background.Get();
    if (bg != nullptr) {
        // Without a white picture the colour sprite serves as the background too, and the "_White"
        // shader value turns it white. look_ records which of the two was chosen.
        if (whiteBg) {
            bg->SetSprite(whiteBg);
            bg->SetColor(eng::Color::White());
            look_ = PictureLook::Normal;
        } else {
            bg->SetSprite(colorBg);
            look_ = PictureLook::White;
            eng::MaterialPropertyBlock block;
            block.SetFloat("_White", 1.0f);
            bg->SetPropertyBlock(block);
            bg->SetColor(kWhitened);
        }
    }
    if (eng::SpriteRenderer* colour = colorBackground.Get()) {
        colour->SetSprite(colorBg);
    }
    if (eng::GameObject* group = pasteStickerGroup.Get()) {
        group->SetActive(true);
    }
    // The border comes last because its size is taken from the background's bounds, which depend
    // on the sprite set above. A picture of 10 by 8 with the default extra of 0.1 gets a border of
    // 10.1 by 8.1.
    if (eng::SpriteRenderer* border = borderBackground.Get()) {
        const eng::Vec2 size = GetBackgroundSize();
        if (border->sprite() == nullptr && bg != nullptr) {
            border->SetSprite(bg->sprite());
        }
        SpriteRendererUtils::SetSize(*border, size + extraLineThick);
    }
}

eng::Vec2 StickerGameplayGroup::GetBackgroundSize() const {
    eng::SpriteRenderer* bg = background.Get();
    // No background means a size of zero, so slot sizes worked out from it are zero as well.
    if (bg == nullptr) {
        return {};
    }
    const eng::Vec3 size = bg->bounds().size();
    return {size.x, size.y};
}

eng::Vec2 StickerGameplayGroup::GetRelativeSize(float percentWidth, float percentHeight,
                                                eng::Vec2 bgSize) {
    return StickerGeometry::GetStickerSize(percentWidth, percentHeight, bgSize);
}

eng::Vec2 StickerGameplayGroup::GetStickerPosition(float percentX, float percentY,
                                                   eng::Vec2 stickerSize, eng::Vec2 bgSize) {
    return StickerGeometry::GetStickerPos(percentX, percentY, stickerSize, bgSize);
}

// Returns the sequence so that the caller can wait for it or add to it. It lasts 3.5 s with or
// without a fill component, which keeps the caller's timing the same.
eng::Sequence StickerGameplayGroup::FillColorBg() {
    eng::Sequence fill = eng::TweenManager::Of(gameObject().scene()).NewSequence();
    fill.SetTarget(static_cast<const void*>(this));
    if (eng::SpriteRenderer* colour = colorBackground.Get()) {
        colour->gameObject().SetActive(true);
    }
    SpriteRendererFill* reveal = colorFill.Get();
    if (reveal != nullptr) {
        // The tween starts from the current fillAmount, so without this reset a second reveal
        // would begin already filled.
        reveal->SetFill(0.0f);
        eng::WeakRef<SpriteRendererFill> target(reveal);
        // If the fill is destroyed midway, the getter reports the end value 1 and the setter does
        // nothing.
        fill.Append(eng::TweenManager::Of(gameObject().scene())
                        .To([target] { return target.Get() ? target.Get()->fillAmount : 1.0f; },
                            [target](float value) {
                                if (SpriteRendererFill* shown = target.Get()) {
                                    shown->SetFill(value);
                                }
                            },
                            1.0f, kFillSeconds)
                        .SetEase(eng::Ease::OutQuint));
    } else {
        fill.AppendInterval(kFillSeconds);
    }
    // Inserted at a fixed time rather than appended, so the fireworks start 1.5 s in, with 2 s of
    // the reveal still to run.
    fill.InsertCallback(kFireworksAt, [self = eng::WeakRef<StickerGameplayGroup>(this)] {
        if (StickerGameplayGroup* group = self.Get()) {
            if (eng::GameObject* fireworks = group->fireworkParticle.Get()) {
                fireworks->SetActive(true);
            }
        }
    });
    return fill;
}

void StickerGameplayGroup::HidePasteGameplay() {
    // The list holds plain pointers for this one pass. The colour renderer is tested before its
    // object is taken; the null entries are skipped in the loop, so hiding twice or with parts
    // gone does no harm.
    for (eng::GameObject* object :
         {pasteStickerGroup.Get(), fireworkParticle.Get(),
          colorBackground.Get() ? &colorBackground.Get()->gameObject() : nullptr}) {
        if (object != nullptr) {
            object->SetActive(false);
        }
    }
}

bool StickerGameplayGroup::CheckOverlapSticker(eng::Vec2 boundSize, eng::Vec3 currentPos,
                                               eng::Vec3 targetPos) const {
    return IsStickerOverlapping(boundSize, currentPos, targetPos, tolerance);
}

}  // namespace kyv
