/*
 * Paints small white pictures pixel by pixel and hands them out as shared sprites. Each getter
 * asks the cache with its own key, and the lambda beside the key does the painting when the cache
 * needs the picture. Later shapes are drawn over earlier ones, so the order of calls within a
 * lambda matters.
 */
#include "game/board/effects/BoardEffectArt.h"

#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"

namespace kyv {

namespace {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;

// Fading to white with alpha 0, not to black, keeps the soft edges free of a dark fringe when
// tinted.
Color White(float alpha) {
    return {1.0f, 1.0f, 1.0f, alpha};
}

std::shared_ptr<eng::Sprite> ToSprite(const PixelCanvas& canvas, const char* name) {
    // At 64 pixels per unit a 32-pixel canvas is 0.5 units wide and the 48-pixel puff 0.75.
    return canvas.ToSprite(name, BoardEffectArt::kPixelsPerUnit);
}

}  // namespace

std::shared_ptr<eng::Sprite> BoardEffectArt::Spark() {
    return cache_.Get("spark", [] {
        PixelCanvas c(32, 32);
        c.FillCircle({16, 16}, 15, Paint::Radial({16, 16}, 15, White(1.0f), White(0.0f)));
        c.FillCircle({16, 16}, 6, Paint::Solid(White(1.0f)));
        return ToSprite(c, "effect_spark");
    });
}

std::shared_ptr<eng::Sprite> BoardEffectArt::Puff() {
    return cache_.Get("puff", [] {
        PixelCanvas c(48, 48);
        const Paint soft = Paint::Radial({24, 24}, 22, White(0.9f), White(0.0f));
        c.FillCircle({24, 24}, 22, soft);
        // Two smaller off-centre lobes break up the round outline; both stay inside the big
        // circle's canvas, reaching x = 5 on the left and 43 on the right.
        c.FillCircle({17, 20}, 12, Paint::Radial({17, 20}, 12, White(0.7f), White(0.0f)));
        c.FillCircle({31, 27}, 12, Paint::Radial({31, 27}, 12, White(0.7f), White(0.0f)));
        return ToSprite(c, "effect_puff");
    });
}

std::shared_ptr<eng::Sprite> BoardEffectArt::Twinkle() {
    return cache_.Get("twinkle", [] {
        PixelCanvas c(32, 32);
        c.FillCircle({16, 16}, 10, Paint::Radial({16, 16}, 10, White(0.6f), White(0.0f)));
        c.FillStar({16, 16}, 15, 4, 4, 0.0f, Paint::Solid(White(1.0f)));
        return ToSprite(c, "effect_twinkle");
    });
}

std::shared_ptr<eng::Sprite> BoardEffectArt::Ring() {
    return cache_.Get("ring", [] {
        PixelCanvas c(32, 32);
        // The faint fill goes down first so that the rim and the highlight stay bright on top of
        // it.
        c.FillCircle({16, 16}, 14, Paint::Solid(White(0.18f)));
        c.StrokeCircle({16, 16}, 13, 3, Paint::Solid(White(0.95f)));
        c.FillCircle({11, 11}, 3, Paint::Solid(White(0.9f)));
        return ToSprite(c, "effect_ring");
    });
}

}  // namespace kyv
