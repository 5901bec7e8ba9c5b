/*
 * Lays out a theme's stickers for inspection by eye, two stickers to a row and six cells to a
 * sticker. The stickers are drawn first, because the theme pictures are built from them, and the
 * same index then picks a sticker and its slot. Each sticker's cells are filled from left to right
 * on a grey sheet.
 */
#include "tools/content_gen/ContactSheet.h"

#include <algorithm>

#include "tools/content_gen/Picture.h"
#include "tools/content_gen/Sticker.h"

namespace content_gen {

Canvas DrawContactSheet(const ThemeSpec& theme) {
    constexpr int kCell = 128;
    constexpr int kColumns = 6;
    constexpr int kBlocksPerRow = 2;
    std::vector<StickerArt> stickers;
    // Stickers are numbered from 1 for DrawSticker but stored from 0, so sticker n sits at index n
    // - 1.
    for (int n = 1; n <= theme.stickerCount; ++n) {
        stickers.push_back(DrawSticker(theme, n));
    }
    ThemePictures pictures = DrawThemePictures(theme, stickers);
    // Rounds up, so 7 stickers take (7 + 1) / 2 = 4 rows.
    const int rows = (theme.stickerCount + kBlocksPerRow - 1) / kBlocksPerRow;
    const int width = kCell * kColumns * kBlocksPerRow + 16;
    const int height = kCell * rows + 8;
    Canvas sheet(width, height);
    // The identity transform makes shape units equal sheet pixels in the fills below.
    Xform pixels{1.0f, 0.0f, {0, 0}};
    V2 middle{static_cast<float>(width) / 2, static_cast<float>(height) / 2};
    sheet.Fill(Box(middle, middle), Solid(Col::Hex(0xD9DEE8)), pixels, middle,
               static_cast<float>(std::max(width, height)));

    const float picture = static_cast<float>(kPicturePixels);
    for (int i = 0; i < theme.stickerCount; ++i) {
        const StickerArt& art = stickers[static_cast<std::size_t>(i)];
        const Slot& slot = pictures.slots[static_cast<std::size_t>(i)];
        float left =
            static_cast<float>((i % kBlocksPerRow) * kCell * kColumns + 8 * (i % kBlocksPerRow));
        float top = static_cast<float>((i / kBlocksPerRow) * kCell + 4);
        // The coloured art appears twice: once plain, and once as the ground for the physics
        // outline.
        const Canvas* cells[] = {&art.white, &art.black, &art.colour, &art.colour, &art.outline};
        for (int c = 0; c < 5; ++c) {
            float x = left + static_cast<float>(c * kCell);
            V2 centre{x + kCell / 2.0f, top + kCell / 2.0f};
            sheet.Fill(Box(centre, {kCell / 2.0f - 2, kCell / 2.0f - 2}, 8),
                       Solid(c == 4 ? Col::Hex(0x9AA3B8) : Col::Hex(0xF4F6FA)), pixels, centre,
                       kCell / 2.0f);
            sheet.DrawImage(*cells[c], x + 4, top + 4, kCell - 8, kCell - 8);
        }
        // The physics outline over the fourth cell.
        float scale = static_cast<float>(kCell - 8) / static_cast<float>(kStickerPixels);
        // Physics points are relative to the sticker's centre with y up, hence the subtraction in
        // y below; the modulo joins the last point to the first.
        V2 origin{left + 3 * kCell + kCell / 2.0f, top + kCell / 2.0f};
        const std::vector<V2>& shape = art.physicsShape;
        for (std::size_t k = 0; k < shape.size(); ++k) {
            V2 a = shape[k];
            V2 b = shape[(k + 1) % shape.size()];
            V2 pa{origin.x + a.x * kPixelsPerUnit * scale, origin.y - a.y * kPixelsPerUnit * scale};
            V2 pb{origin.x + b.x * kPixelsPerUnit * scale, origin.y - b.y * kPixelsPerUnit * scale};
            sheet.Fill(Capsule(pa, pb, 1.0f), Solid(Col::Hex(0x00C853)), pixels, (pa + pb) * 0.5f,
                       (pb - pa).Length() / 2 + 2);
            sheet.Fill(Circle(pa, 2.2f), Solid(Col::Hex(0xD50000)), pixels, pa, 3);
        }
        // The slot, cut from the coloured picture with a margin around it.
        float sx = slot.x / 100.0f * picture;
        float sy = slot.y / 100.0f * picture;
        float sw = slot.width / 100.0f * picture;
        Canvas crop(kCell - 8, kCell - 8);
        for (int y = 0; y < crop.height(); ++y) {
            for (int x = 0; x < crop.width(); ++x) {
                // The crop spans 1.2 slot widths starting 0.1 before the slot. The height also
                // uses sw, so the cut is square, and Sample repeats the border where the margin
                // leaves the picture.
                float u =
                    sx - sw * 0.1f + (static_cast<float>(x) + 0.5f) / crop.width() * sw * 1.2f;
                float v =
                    sy - sw * 0.1f + (static_cast<float>(y) + 0.5f) / crop.height() * sw * 1.2f;
                crop.At(x, y) = pictures.colour.Sample(u, v);
            }
        }
        sheet.DrawImage(crop, left + 5 * kCell + 4, top + 4, kCell - 8, kCell - 8);
    }
    return sheet;
}

}  // namespace content_gen
