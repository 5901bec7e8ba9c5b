#pragma once

#include <string>
#include <vector>

#include "tools/content_gen/Canvas.h"
#include "tools/content_gen/Sticker.h"
#include "tools/content_gen/Themes.h"

namespace content_gen {

constexpr int kPicturePixels = 1024;
constexpr int kPreviewPixels = 512;

// One sticker slot on the theme picture, in percent of the picture (top-left origin, y down).
struct Slot {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct ThemePictures {
    Canvas white{kPicturePixels, kPicturePixels};
    Canvas colour{kPicturePixels, kPicturePixels};
    Canvas preview{kPreviewPixels, kPreviewPixels};
    std::vector<Slot> slots;
};

std::string StickerId(const ThemeSpec& theme, int number);
// Lays the slots out on a grid with a little deterministic play, one per sticker.
std::vector<Slot> LayOutSlots(const ThemeSpec& theme);
// The uncoloured, coloured and preview pictures: the motif's background, with the stickers
// in their slots on the coloured ones.
ThemePictures DrawThemePictures(const ThemeSpec& theme, const std::vector<StickerArt>& stickers);

}  // namespace content_gen
