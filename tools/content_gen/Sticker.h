#pragma once

#include <vector>

#include "tools/content_gen/Canvas.h"
#include "tools/content_gen/Themes.h"

namespace content_gen {

constexpr int kStickerPixels = 200;
constexpr float kPixelsPerUnit = 100.0f;

// The four pictures of one sticker and its physics outline (one closed shape in the
// picture's local units: origin at the centre, y up).
struct StickerArt {
    Canvas white{kStickerPixels, kStickerPixels};
    Canvas black{kStickerPixels, kStickerPixels};
    Canvas colour{kStickerPixels, kStickerPixels};
    Canvas outline{kStickerPixels, kStickerPixels};
    std::vector<V2> physicsShape;
    std::string objectName;
};

// Draws sticker `number` (1-based) of a theme.
StickerArt DrawSticker(const ThemeSpec& theme, int number);

}  // namespace content_gen
