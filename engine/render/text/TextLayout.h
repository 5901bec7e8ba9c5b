#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/InlineSprites.h"

namespace eng {

enum class HorizontalTextAlign { Left, Center, Right };

// How one label is laid out. Sizes are in the label's units; `pixelScale` says how many
// pixels one unit covers, so glyphs are laid out (and later drawn) at the final pixel size.
struct TextLayoutParams {
    float fontSize = 36.0f;
    float pixelScale = 1.0f;
    FontStyle style = FontStyle::Normal;
    bool richText = true;
    // Wrap lines longer than this (units); 0 or less: no wrapping.
    float wrapWidth = 0.0f;
    float lineSpacing = 1.0f;
    HorizontalTextAlign align = HorizontalTextAlign::Left;
    // The icons "<sprite=N>" draws for this text; none: the engine's own.
    const InlineSpriteRegistry* sprites = nullptr;

    bool operator==(const TextLayoutParams&) const = default;
};

// One placed stretch of glyphs, or one inline icon. Positions in pixels from the top-left
// of the laid-out block; `baseline` is the y of the baseline.
struct TextLayoutRun {
    std::string text;
    FontStyle style = FontStyle::Normal;
    int pixelSize = 0;
    bool hasColor = false;
    Color color{};
    float x = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;
    // Inline icon: index in the registry, and its box (top-left corner and size).
    int spriteIndex = -1;
    float spriteTop = 0.0f;
    float spriteHeight = 0.0f;
};

struct TextLayoutResult {
    std::vector<TextLayoutRun> runs;
    // Size of the block in pixels.
    float width = 0.0f;
    float height = 0.0f;
    int lineCount = 0;
    float pixelScale = 1.0f;
    bool fontMissing = false;
    bool hasSprites = false;
    // The icons it was laid out with (none: the engine's own); drawing uses the same.
    const InlineSpriteRegistry* sprites = nullptr;

    // Size in the label's units.
    Vec2 size() const {
        return pixelScale > 0 ? Vec2{width / pixelScale, height / pixelScale} : Vec2{};
    }
};

// Breaks rich text into lines (at spaces, or inside a word too long for a line) and places
// every run on its line.
TextLayoutResult LayoutText(FontLibrary& fonts, const InlineSpriteRegistry& sprites,
                            std::string_view text, const TextLayoutParams& params);

}  // namespace eng
