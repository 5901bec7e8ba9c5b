/*
 * Paints a theme's background and places its stickers on it, giving a grey picture, a coloured one
 * and a half-size preview. The slot grid is worked out first; then one background is painted and
 * turned to grey before stickers are laid over the coloured copy, so the grey picture shows the
 * empty scene. Decorations and slot offsets come from number sequences seeded by the theme's
 * position, so the same theme gives the same layout.
 */
#include "tools/content_gen/Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content_gen {

namespace {

// A small deterministic sequence (no shared state), for scattering decorations.
class Sequence {
  public:
    // A xorshift state of zero would stay zero for good; the added constant keeps seed 0 away from
    // it.
    explicit Sequence(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ % 100000u) / 100000.0f;
    }

  private:
    std::uint32_t state_;
};

void DrawBackground(Canvas& canvas, const ThemeSpec& theme) {
    const Motif& motif = Motifs()[static_cast<std::size_t>(theme.motif)];
    const float W = static_cast<float>(canvas.width());
    Xform pixels{1.0f, 0.0f, {0.0f, 0.0f}};
    V2 centre{W / 2, W / 2};
    canvas.Fill(Box(centre, {W / 2, W / 2}),
                Linear({0, 0}, Col::Hex(motif.skyTop), {0, W}, Col::Hex(motif.skyBottom)), pixels,
                centre, W / 2);
    Sequence random(static_cast<std::uint32_t>(theme.position + 1));
    // Scattered decorations: stars at night, bubbles under water, soft dots elsewhere.
    for (int i = 0; i < 40; ++i) {
        // Braces evaluate left to right, so x takes the first number and y the second; plain
        // function arguments would not promise that order.
        V2 p{random.Next() * W, random.Next() * W * 0.8f};
        float r = 4.0f + random.Next() * 14.0f;
        if (motif.name == "space" || motif.name == "winter") {
            // This branch takes a fourth number per mark where the others take three, so the hill
            // phase below also depends on the motif.
            canvas.Fill(Star(p, r, r * 0.4f, 5, random.Next() * 70.0f),
                        Solid(Col::Hex(0xFFF9C4, 0.8f)), pixels, p, r);
        } else if (motif.name == "sea") {
            canvas.Fill(Ring(p, r, 2.0f), Solid(Col::Hex(0xFFFFFF, 0.5f)), pixels, p, r + 2);
        } else {
            canvas.Fill(Circle(p, r * 1.6f), Solid(Col::Hex(0xFFFFFF, 0.25f)), pixels, p, r * 1.6f);
        }
    }
    // Rolling ground (or sea floor) along the bottom.
    std::vector<V2> hills;
    float phase = random.Next() * 6.0f;
    for (int i = 0; i <= 32; ++i) {
        float x = W * static_cast<float>(i) / 32.0f;
        // The crest swings between 0.765 and 0.835 of the picture's height.
        hills.push_back({x, W * 0.8f + std::sin(x / W * 9.0f + phase) * W * 0.035f});
    }
    hills.push_back({W, W});
    hills.push_back({0, W});
    Col ground = Col::Hex(motif.ground);
    canvas.Fill(Polygon(hills),
                Linear({0, W * 0.75f}, ground.Lighter(0.15f), {0, W}, ground.Darker(0.15f)), pixels,
                centre, W / 2);
}

}  // namespace

std::string StickerId(const ThemeSpec& theme, int number) {
    return theme.id + "_" + std::to_string(number);
}

std::vector<Slot> LayOutSlots(const ThemeSpec& theme) {
    const int n = theme.stickerCount;
    // A near-square grid: 7 stickers give 3 columns and (7 + 2) / 3 = 3 rows. The count must be at
    // least 1, because cols is a divisor.
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int rows = (n + cols - 1) / cols;
    const float cellW = 100.0f / static_cast<float>(cols);
    const float cellH = 100.0f / static_cast<float>(rows);
    const float size = std::min(cellW, cellH) * 0.9f;
    Sequence random(static_cast<std::uint32_t>(theme.position + 101));
    std::vector<Slot> slots;
    for (int i = 0; i < n; ++i) {
        int row = i / cols;
        int col = i % cols;
        // A short last row is centred: with 7 stickers it holds one, in a cell starting at 33.3
        // with its middle at 50.
        int inRow = std::min(cols, n - row * cols);
        float rowStart = (100.0f - cellW * static_cast<float>(inRow)) / 2.0f;
        float cx = rowStart + cellW * (static_cast<float>(col) + 0.5f);
        float cy = cellH * (static_cast<float>(row) + 0.5f);
        // The play is at most 0.4 of the cell's spare space either way, less than the half that
        // would reach the cell's edge. A 33.3 cell with size 30 moves by up to 1.33.
        float jitterX = (random.Next() - 0.5f) * (cellW - size) * 0.8f;
        float jitterY = (random.Next() - 0.5f) * (cellH - size) * 0.8f;
        Slot slot;
        slot.name = StickerId(theme, i + 1);
        slot.width = std::round(size * 100.0f) / 100.0f;
        slot.height = slot.width;
        slot.x = std::round((cx + jitterX - size / 2) * 100.0f) / 100.0f;
        slot.y = std::round((cy + jitterY - size / 2) * 100.0f) / 100.0f;
        slots.push_back(slot);
    }
    return slots;
}

ThemePictures DrawThemePictures(const ThemeSpec& theme, const std::vector<StickerArt>& stickers) {
    ThemePictures pictures;
    pictures.slots = LayOutSlots(theme);
    Canvas background(kPicturePixels, kPicturePixels);
    DrawBackground(background, theme);

    // The uncoloured picture: the same scene in pale greys.
    for (int y = 0; y < kPicturePixels; ++y) {
        for (int x = 0; x < kPicturePixels; ++x) {
            const Col& c = background.At(x, y);
            float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
            // Squeezes lightness into 0.72 to 0.98; the blue tint could then reach 1.01, hence the
            // clamp.
            float v = 0.72f + 0.26f * lum;
            pictures.white.At(x, y) = {v, v + 0.005f, std::min(1.0f, v + 0.03f), 1.0f};
        }
    }
    pictures.colour = background;
    const float unit = static_cast<float>(kPicturePixels) / 100.0f;
    // Slots and stickers pair up by index, and one percent is 10.24 pixels.
    for (std::size_t i = 0; i < pictures.slots.size() && i < stickers.size(); ++i) {
        const Slot& s = pictures.slots[i];
        pictures.colour.DrawImage(stickers[i].colour, s.x * unit, s.y * unit, s.width * unit,
                                  s.height * unit);
    }
    pictures.preview.DrawImage(pictures.colour, 0, 0, kPreviewPixels, kPreviewPixels);
    return pictures;
}

}  // namespace content_gen
