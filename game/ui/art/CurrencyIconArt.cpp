/*
 * Paints the currency pictures in code on square canvases and keeps them for reuse. Icon finds the
 * slot of a type and runs the matching painter only while that slot is empty; TextIcons fills a
 * second map with registries that wrap the same sprite Icon returns. Within a painter, later
 * shapes cover earlier ones, so the shadow goes down first.
 */
#include "game/ui/art/CurrencyIconArt.h"

#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/text/InlineSprites.h"

namespace kyv {
namespace {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;

constexpr int kSize = 128;

Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromRgba8(r, g, b, a);
}

void Shadow(PixelCanvas& c) {
    c.FillEllipse({64, 116}, {40, 8}, Paint::Solid(Rgb(0, 0, 0, 45)));
}

std::shared_ptr<eng::Sprite> Coin() {
    PixelCanvas c(kSize, kSize);
    Shadow(c);
    // The dark disc spans y 8 to 116 and the light one y 6 to 110, so the dark one shows as a rim
    // that is thickest at the lower edge.
    c.FillCircle({64, 62}, 54, Paint::Solid(Rgb(214, 140, 24)));
    c.FillCircle({64, 58}, 52, Paint::Radial({50, 40}, 70, Rgb(255, 232, 120), Rgb(248, 180, 40)));
    c.StrokeCircle({64, 58}, 38, 6, Paint::Solid(Rgb(226, 150, 30)));
    c.FillStar({64, 58}, 24, 11, 5, 0, Paint::Solid(Rgb(255, 244, 190)));
    c.FillEllipse({44, 32}, {12, 6}, Paint::Solid(Rgb(255, 255, 255, 150)));
    return c.ToSprite("currency_coin");
}

std::shared_ptr<eng::Sprite> Energy() {
    PixelCanvas c(kSize, kSize);
    Shadow(c);
    // One list serves both the fill and the outline, so their corners can't drift apart when the
    // shape is changed.
    const std::vector<eng::Vec2> bolt = {{76, 6},   {26, 70},  {58, 70},
                                         {46, 120}, {102, 50}, {68, 50}};
    c.FillPolygon(bolt, Paint::Linear({64, 6}, Rgb(170, 255, 140), {64, 120}, Rgb(40, 190, 90)));
    c.StrokePolygon(bolt, 5, Paint::Solid(Rgb(24, 130, 70)));
    return c.ToSprite("currency_energy");
}

std::shared_ptr<eng::Sprite> Gem() {
    PixelCanvas c(kSize, kSize);
    Shadow(c);
    const std::vector<eng::Vec2> outline = {{34, 20}, {94, 20}, {120, 48}, {64, 114}, {8, 48}};
    c.FillPolygon(outline,
                  Paint::Linear({64, 20}, Rgb(255, 150, 220), {64, 114}, Rgb(200, 40, 140)));
    // The two facets share the corners (48, 48) and (80, 48), so they meet without a gap. The
    // outline is stroked after them to cover their ends at the rim.
    c.FillPolygon({{34, 20}, {94, 20}, {80, 48}, {48, 48}}, Paint::Solid(Rgb(255, 200, 240)));
    c.FillPolygon({{48, 48}, {80, 48}, {64, 114}}, Paint::Solid(Rgb(240, 110, 200)));
    c.StrokePolygon(outline, 4, Paint::Solid(Rgb(150, 20, 100)));
    return c.ToSprite("currency_gem");
}

std::shared_ptr<eng::Sprite> Freeze() {
    PixelCanvas c(kSize, kSize);
    Shadow(c);
    c.FillRoundedRect({14, 10, 100, 100}, 24,
                      Paint::Linear({64, 10}, Rgb(210, 245, 255), {64, 110}, Rgb(90, 180, 240)));
    c.StrokeRoundedRect({14, 10, 100, 100}, 24, 5, Paint::Solid(Rgb(50, 130, 200)));
    const Paint flake = Paint::Solid(Rgb(255, 255, 255));
    // All three strokes have their midpoint at (64, 60), the middle of the square (14 + 50, 10 +
    // 50), and the small disc then covers the crossing.
    c.DrawLine({64, 28}, {64, 92}, 8, flake);
    c.DrawLine({36, 44}, {92, 76}, 8, flake);
    c.DrawLine({36, 76}, {92, 44}, 8, flake);
    c.FillCircle({64, 60}, 9, Paint::Solid(Rgb(160, 220, 250)));
    return c.ToSprite("currency_freeze");
}

}  // namespace

std::shared_ptr<eng::Sprite> CurrencyIconArt::Icon(CurrencyTypes type) {
    // A reference into the map, so the switch stores the new sprite directly. A type without a
    // case would leave the slot null, and null would be returned.
    auto& slot = sprites_[type];
    if (!slot) {
        switch (type) {
            case CurrencyTypes::Coin:
                slot = Coin();
                break;
            case CurrencyTypes::Energy:
                slot = Energy();
                break;
            case CurrencyTypes::Gem:
                slot = Gem();
                break;
            case CurrencyTypes::FreezeBooster:
                slot = Freeze();
                break;
        }
    }
    return slot;
}

std::shared_ptr<const eng::InlineSpriteRegistry> CurrencyIconArt::TextIcons(CurrencyTypes type) {
    auto& slot = textIcons_[type];
    if (!slot) {
        auto icons = std::make_shared<eng::InlineSpriteRegistry>();
        // Each registry holds one icon, at index 0, so the same text tag works for whichever
        // currency's registry a text is given. It is filled before it goes into the slot, which
        // gives only const access.
        icons->Set(0, Icon(type));
        slot = icons;
    }
    return slot;
}

}  // namespace kyv
