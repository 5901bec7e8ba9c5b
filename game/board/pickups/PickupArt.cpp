/*
 * Paints the pictures of special items in code and wraps them as textures and sprites. Picture
 * paints anew on each call, so the caller keeps the texture and hands it to LevelSprite for each
 * level, where only the pixels per unit change. The bubble and the marker ring are separate
 * pictures that their users size through the transform's scale.
 */
#include "game/board/pickups/PickupArt.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace kyv {
namespace {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;

// The drawing code uses fixed coordinates around the centre (64, 64), so changing this alone would
// leave the shapes off centre.
constexpr int kPixels = 128;
constexpr float kBaseSize = 1.6f;
constexpr float kSizePerLevel = 0.2f;

Paint Solid(int r, int g, int b, int a = 255) {
    return Paint::Solid(Color::FromRgba8(r, g, b, a));
}

void DrawEnergy(PixelCanvas& c) {
    c.FillCircle({64, 64}, 60, Solid(255, 176, 59));
    c.FillCircle({64, 64}, 50, Solid(255, 214, 102));
    c.FillPolygon({{72, 14}, {34, 70}, {60, 70}, {52, 114}, {94, 54}, {68, 54}},
                  Solid(255, 255, 255));
}

void DrawGem(PixelCanvas& c) {
    c.FillCircle({64, 64}, 60, Solid(74, 144, 226));
    c.FillCircle({64, 64}, 50, Solid(130, 200, 250));
    c.FillPolygon({{40, 44}, {88, 44}, {104, 62}, {64, 108}, {24, 62}}, Solid(255, 255, 255));
    c.FillPolygon({{40, 44}, {88, 44}, {76, 62}, {52, 62}}, Solid(200, 236, 255));
}

}  // namespace

// Level 0 gives 1.6 units and level 3 gives 1.6 + 0.6 = 2.2. Levels outside 0 to 8 are clamped, so
// the size stays between 1.6 and 3.2.
float SpecialItemArt::LevelSize(int level) {
    return kBaseSize + kSizePerLevel * static_cast<float>(std::clamp(level, 0, 8));
}

std::shared_ptr<eng::Texture> SpecialItemArt::Picture(CurrencyTypes currency) {
    PixelCanvas canvas(kPixels, kPixels);
    if (currency == CurrencyTypes::Energy) {
        DrawEnergy(canvas);
    } else if (currency == CurrencyTypes::Gem) {
        DrawGem(canvas);
    } else {
        canvas.FillCircle({64, 64}, 60, Solid(255, 255, 255));
    }
    return canvas.ToTexture(fmt::format("special_{0}", static_cast<int>(currency)));
}

std::shared_ptr<eng::Sprite> SpecialItemArt::LevelSprite(
    const std::shared_ptr<eng::Texture>& picture, CurrencyTypes currency, int level) {
    // Pixels per unit is the pixel width over the wanted world width: at level 2, 128 / 2.0 = 64.
    auto sprite = eng::Sprite::Create(picture, static_cast<float>(kPixels) / LevelSize(level));
    sprite->SetName(fmt::format("special_{0}_{1}", static_cast<int>(currency), level));
    return sprite;
}

std::shared_ptr<eng::Sprite> SpecialItemArt::Bubble() {
    PixelCanvas canvas(kPixels, kPixels);
    canvas.FillCircle({64, 64}, 62, Solid(190, 230, 255, 70));
    canvas.StrokeCircle({64, 64}, 60, 4, Solid(255, 255, 255, 200));
    canvas.FillEllipse({44, 40}, {14, 8}, Solid(255, 255, 255, 170));
    // 128 pixels at 128 per unit make one unit, which lets SpecialItem use the wanted diameter
    // directly as the scale.
    return canvas.ToSprite("special_bubble", static_cast<float>(kPixels));
}

std::shared_ptr<eng::Sprite> SpecialItemArt::ChoosingRing() {
    PixelCanvas canvas(kPixels, kPixels);
    canvas.StrokeCircle({64, 64}, 58, 8, Solid(255, 255, 255, 230));
    return canvas.ToSprite("special_choosing", static_cast<float>(kPixels));
}

}  // namespace kyv
