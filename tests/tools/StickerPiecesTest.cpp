#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/content_gen/Sticker.h"
#include "tools/content_gen/Themes.h"

namespace content_gen {
namespace {

// Straight lightness of a premultiplied pixel laid over white.
float Lightness(const Col& c) {
    const float k = 1.0f - c.a;
    return 0.299f * (c.r + k) + 0.587f * (c.g + k) + 0.114f * (c.b + k);
}

// The first two pieces of a sticker draw its own lines, not only its silhouette: the white
// piece in dark ink on pale ground, the black piece, at the same places, in light chalk on a
// dark ground; so a fish and a whale of the same outline stay two stickers at every level.
TEST(StickerPiecesTest, WhiteAndBlackPiecesDrawTheStickersInnerLinesLightAndDark) {
    const std::vector<ThemeSpec> themes = AllThemes();
    ASSERT_GE(themes.size(), 2u);
    for (const ThemeSpec& theme : {themes[0], themes[1]}) {
        for (int number = 1; number <= theme.stickerCount; ++number) {
            SCOPED_TRACE(theme.id + " sticker " + std::to_string(number));
            const StickerArt art = DrawSticker(theme, number);
            int ink = 0;
            int chalk = 0;
            for (int y = 0; y < kStickerPixels; ++y) {
                for (int x = 0; x < kStickerPixels; ++x) {
                    if (Lightness(art.white.At(x, y)) >= 0.55f) {
                        continue;  // pale ground, border and the silhouette's own edge
                    }
                    ++ink;
                    chalk += Lightness(art.black.At(x, y)) > 0.55f ? 1 : 0;
                }
            }
            EXPECT_GE(ink, 10) << "the white piece shows the sticker's lines";
            EXPECT_GE(chalk, ink * 8 / 10) << "the black piece shows them light";
        }
    }
}

}  // namespace
}  // namespace content_gen
