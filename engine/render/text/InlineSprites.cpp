/*
 * Keeps the icons of rich text in a map from index to shared sprite, and counts the changes made
 * through Set. The constructor fills slot 0 directly with a drawn coin, so the count still holds
 * its first value afterwards.
 */
#include "engine/render/text/InlineSprites.h"

#include "engine/render/PixelCanvas.h"

namespace eng {

InlineSpriteRegistry::InlineSpriteRegistry() {
    sprites_[0] = MakeCoinSprite();
}

// A null sprite removes the entry, and Get then returns null for that index. The version rises in
// both cases, even when nothing was there to erase.
void InlineSpriteRegistry::Set(int index, std::shared_ptr<Sprite> sprite) {
    if (sprite) {
        sprites_[index] = std::move(sprite);
    } else {
        sprites_.erase(index);
    }
    ++version_;
}

std::shared_ptr<Sprite> InlineSpriteRegistry::Get(int index) const {
    auto it = sprites_.find(index);
    return it == sprites_.end() ? nullptr : it->second;
}

// Each measure is a fraction of the size, so the coin keeps its proportions: at 64 the outer
// radius is about 30.
std::shared_ptr<Sprite> InlineSpriteRegistry::MakeCoinSprite(int size) {
    PixelCanvas canvas(size, size);
    float s = static_cast<float>(size);
    Vec2 c{s * 0.5f, s * 0.5f};
    canvas.FillCircle(c, s * 0.47f, Paint::Solid(Color::FromRgba8(176, 112, 16)));
    canvas.FillCircle(
        c, s * 0.42f,
        Paint::Radial(c - Vec2{s * 0.12f, s * 0.12f}, s * 0.5f, Color::FromRgba8(255, 236, 120),
                      Color::FromRgba8(240, 170, 30)));
    canvas.StrokeCircle(c, s * 0.30f, s * 0.05f, Paint::Solid(Color::FromRgba8(214, 140, 20)));
    canvas.FillRoundedRect({c.x - s * 0.06f, c.y - s * 0.18f, s * 0.12f, s * 0.36f}, s * 0.05f,
                           Paint::Solid(Color::FromRgba8(214, 140, 20)));
    auto texture = canvas.ToTexture("coin");
    auto sprite = Sprite::Create(texture, 100.0f);
    sprite->SetName("coin");
    return sprite;
}

}  // namespace eng
