/*
 * Draws the economy's icons in code on a 128 by 128 canvas and keeps each as a sprite. Each public
 * method hands its member slot and a drawing function to Icon, which draws only while the slot is
 * empty.
 */
#include "game/economy/views/EconomyArt.h"

#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"

namespace kyv {
namespace {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;

const Paint kWhite = Paint::Solid(Color::White());
const Paint kShade = Paint::Solid(Color::FromRgba8(255, 255, 255, 150));
// Under a tint this grey stays darker than the white parts, at about 200 / 255 = 78% of their
// brightness.
const Paint kRim = Paint::Solid(Color::FromRgba8(200, 200, 200));

// Takes the slot by reference, so the first call fills the EconomyArt member. Later calls return
// that same sprite and ignore `name` and `draw`.
template <typename Draw>
std::shared_ptr<eng::Sprite> Icon(std::shared_ptr<eng::Sprite>& slot, const char* name,
                                  Draw&& draw) {
    if (!slot) {
        PixelCanvas c(128, 128);
        draw(c);
        slot = c.ToSprite(name);
    }
    return slot;
}

}  // namespace

std::shared_ptr<eng::Sprite> EconomyArt::Heart() {
    return Icon(heart_, "economy_heart", [](PixelCanvas& c) {
        c.FillCircle({42, 46}, 30, kWhite);
        c.FillCircle({86, 46}, 30, kWhite);
        c.FillPolygon({{14, 56}, {114, 56}, {64, 116}}, kWhite);
    });
}

std::shared_ptr<eng::Sprite> EconomyArt::Bolt() {
    return Icon(bolt_, "economy_bolt", [](PixelCanvas& c) {
        c.FillPolygon({{74, 6}, {22, 74}, {60, 74}, {48, 122}, {106, 50}, {68, 50}}, kWhite);
    });
}

std::shared_ptr<eng::Sprite> EconomyArt::Gem() {
    return Icon(gem_, "economy_gem", [](PixelCanvas& c) {
        c.FillPolygon({{34, 18}, {94, 18}, {120, 48}, {64, 116}, {8, 48}}, kWhite);
        c.FillPolygon({{34, 18}, {64, 48}, {8, 48}}, kShade);
        c.FillPolygon({{94, 18}, {120, 48}, {64, 48}}, kShade);
    });
}

std::shared_ptr<eng::Sprite> EconomyArt::Coin() {
    return Icon(coin_, "economy_coin", [](PixelCanvas& c) {
        c.FillCircle({64, 64}, 58, kWhite);
        c.StrokeCircle({64, 64}, 44, 7, kRim);
        // Centred on the coin: 56 + 16 / 2 = 64 and 38 + 52 / 2 = 64.
        c.FillRoundedRect({56, 38, 16, 52}, 6, kRim);
    });
}

}  // namespace kyv
