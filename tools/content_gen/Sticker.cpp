/*
 * Draws one sticker of a theme as four matching pictures and traces its physics outline. The
 * sticker number and the theme's position pick an object, a variant and colours; object and badge
 * go onto one transparent canvas. The distance of each pixel to that drawing's edge then drives
 * everything else: border, rim, edge line and fill are bands of distance, so the four pictures
 * share one silhouette. The outline is traced from the same border coverage, so it follows the
 * white border and not the object inside it.
 */
#include "tools/content_gen/Sticker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/content_gen/Distance.h"
#include "tools/content_gen/Objects.h"

namespace content_gen {

namespace {

// Width in pixels of the white band around the drawing; the distances in DrawSticker are measured
// against it.
constexpr float kBorder = 9.0f;
constexpr float kPi = 3.14159265358979f;
// One ray for each 3.75 degrees.
constexpr int kRays = 96;

const Col kBorderWhite = Col::Hex(0xFFFFFF);
const Col kRim = Col::Hex(0xC3C9D8);
const Col kInk = Col::Hex(0x2B2D42);

// The variant of a repeated object: turned, a little smaller and marked with a small badge,
// so that every sticker of a theme has a silhouette of its own.
struct Variant {
    float degrees;
    float scale;
};
// Entry 0 leaves the object as it is. The index is also the variant number DrawBadge switches on,
// so a new entry needs a case there to get a badge.
constexpr std::array<Variant, 6> kVariants = {
    {{0.0f, 1.0f}, {-22.0f, 0.9f}, {22.0f, 0.9f}, {-40.0f, 0.84f}, {40.0f, 0.84f}, {12.0f, 0.8f}}};

// Positions are in object units with y down, so a negative y is near the top. Variant 0 falls to
// the default and gets no badge.
void DrawBadge(Painter& p, int variant, Col colour) {
    switch (variant) {
        case 1:
            p.Shade(Star({0.72f, -0.72f}, 0.3f, 0.13f, 5), colour, -1.0f, -0.45f, {0.72f, -0.72f},
                    0.35f);
            break;
        case 2:
            p.Shade(Union(Union(Circle({-0.82f, -0.78f}, 0.13f), Circle({-0.6f, -0.78f}, 0.13f)),
                          Polygon({{-0.95f, -0.72f}, {-0.47f, -0.72f}, {-0.71f, -0.45f}})),
                    colour, -0.95f, -0.45f, {-0.71f, -0.7f}, 0.35f);
            break;
        case 3:
            p.Fill(Star({0.72f, 0.72f}, 0.32f, 0.1f, 4), colour, {0.72f, 0.72f}, 0.35f);
            break;
        case 4:
            p.Shade(Circle({-0.72f, 0.72f}, 0.22f), colour, 0.5f, 0.95f, {-0.72f, 0.72f}, 0.3f);
            p.Fill(Circle({-0.72f, 0.72f}, 0.09f), Col::Hex(0xFFFFFF), {-0.72f, 0.72f}, 0.3f);
            break;
        case 5:
            p.Fill(Star({-0.72f, -0.72f}, 0.26f, 0.1f, 5), colour, {-0.72f, -0.72f}, 0.3f);
            p.Fill(Star({0.74f, 0.7f}, 0.2f, 0.08f, 5), colour, {0.74f, 0.7f}, 0.3f);
            break;
        default:
            break;
    }
}

// Composites a straight colour over a premultiplied pixel.
inline void Over(Col& d, Col c, float coverage) {
    // The source is multiplied by its alpha here and the result stays premultiplied: white at
    // coverage 0.5 over an empty pixel gives 0.5 in all four channels.
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) {
        return;
    }
    float k = 1.0f - a;
    d = {c.r * a + d.r * k, c.g * a + d.g * k, c.b * a + d.b * k, a + d.a * k};
}

float Cover(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// The drawing's own lines, as a 0..1 strength per pixel: where its colours change (a fin, an
// eye, the stripes of a shell), found by the colour gradient of the drawing laid over white.
// The white and black pieces draw these lines, so each sticker is recognisable from its first
// level on and not only by its silhouette.
std::vector<float> InnerLines(const Canvas& drawing) {
    const int w = drawing.width();
    const int h = drawing.height();
    auto over = [&](int x, int y) {
        // Clamping repeats the outermost pixels, so the canvas border does not show up as a line.
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        const Col& c = drawing.At(x, y);
        // The pixel is premultiplied, so adding the missing alpha to each channel lays it over
        // white; an empty pixel becomes pure white.
        const float k = 1.0f - c.a;
        return Col{c.r + k, c.g + k, c.b + k, 1.0f};
    };
    std::vector<float> lines(static_cast<std::size_t>(w) * h, 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Col p[3][3] = {
                {over(x - 1, y - 1), over(x, y - 1), over(x + 1, y - 1)},
                {over(x - 1, y), over(x, y), over(x + 1, y)},
                {over(x - 1, y + 1), over(x, y + 1), over(x + 1, y + 1)},
            };
            float strongest = 0.0f;
            // The strongest channel decides, so two colours of equal lightness but different hue
            // still get a line between them. A straight edge with a full step of 1 sums to 4, and
            // the division by 4 brings it back to 1.
            for (int channel = 0; channel < 3; ++channel) {
                auto v = [&](int row, int col) {
                    const Col& c = p[row][col];
                    return channel == 0 ? c.r : channel == 1 ? c.g : c.b;
                };
                const float gx =
                    (v(0, 2) + 2 * v(1, 2) + v(2, 2)) - (v(0, 0) + 2 * v(1, 0) + v(2, 0));
                const float gy =
                    (v(2, 0) + 2 * v(2, 1) + v(2, 2)) - (v(0, 0) + 2 * v(0, 1) + v(0, 2));
                strongest = std::max(strongest, std::sqrt(gx * gx + gy * gy) / 4.0f);
            }
            // Changes up to 0.05, such as soft gradients, give no line; 0.15 gives half strength
            // and 0.25 or more gives full strength.
            lines[static_cast<std::size_t>(y) * w + x] = Cover((strongest - 0.05f) * 5.0f);
        }
    }
    return lines;
}

// The drawing's lightness at a pixel (0 dark, 1 light), laid over white.
float Lightness(const Col& c) {
    const float k = 1.0f - c.a;
    return 0.299f * (c.r + k) + 0.587f * (c.g + k) + 0.114f * (c.b + k);
}

}  // namespace

StickerArt DrawSticker(const ThemeSpec& theme, int number) {
    const Motif& motif = Motifs()[static_cast<std::size_t>(theme.motif)];
    const int kinds = static_cast<int>(motif.objects.size());
    // Integer division: positions 20 to 29 all get 2 * 3 = 6, so the starting object and colours
    // move on once per ten themes.
    const int shift = (theme.position / 10) * 3;
    const int index = number - 1;
    const int kind = (index + shift) % kinds;
    // The variant moves on after each full round of objects. With 8 objects, sticker 10 has index
    // 9 and so variant 1, and no pair of object and variant repeats within the first 48 stickers.
    const int variant = (index / kinds) % static_cast<int>(kVariants.size());
    // The result is dereferenced below, so the names in a motif's object list must be ones
    // FindObject can resolve.
    const ObjectKind* object = FindObject(motif.objects[static_cast<std::size_t>(kind)]);
    auto colour = [&](int offset) {
        int n = static_cast<int>(motif.colours.size());
        // The double modulo keeps the index in range even for a negative sum. With 8 colours, kind
        // 1, variant 1 and no shift, the palette takes entries 4, 7 and 1, and the badge takes 0.
        return Col::Hex(motif.colours[static_cast<std::size_t>(((kind + offset) % n + n) % n)]);
    };
    Palette palette{colour(variant * 3 + shift), colour(variant * 3 + shift + 3),
                    colour(variant * 3 + shift + 5)};

    StickerArt art;
    art.objectName = object->name;
    const int S = kStickerPixels;
    const float half = static_cast<float>(S) * 0.5f;
    // One object unit is 100 - 9 - 4 = 87 pixels, which leaves room for the border and 4 spare
    // pixels.
    const float radius = half - kBorder - 4.0f;

    Canvas drawing(S, S);
    Painter objectPainter(drawing,
                          Xform{radius * kVariants[static_cast<std::size_t>(variant)].scale,
                                kVariants[static_cast<std::size_t>(variant)].degrees,
                                {half, half}});
    object->draw(objectPainter, palette);
    // The badge has a painter of its own without the variant's turn and scale, so it stays in its
    // corner. It is drawn before the distances are measured, so the border wraps around it too.
    Painter badgePainter(drawing, Xform{radius, 0.0f, {half, half}});
    DrawBadge(badgePainter, variant, colour(variant * 3 + shift + 4));

    // Signed distance of every pixel to the drawing's edge (negative inside).
    std::vector<bool> inside(static_cast<std::size_t>(S) * S);
    std::vector<bool> outside(inside.size());
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            bool in = drawing.Alpha(x, y) >= 0.5f;
            inside[static_cast<std::size_t>(y) * S + x] = in;
            outside[static_cast<std::size_t>(y) * S + x] = !in;
        }
    }
    std::vector<float> toInside = DistanceToSet(inside, S, S);
    std::vector<float> toOutside = DistanceToSet(outside, S, S);
    std::vector<float> coverage(inside.size());
    const std::vector<float> lines = InnerLines(drawing);

    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * S + x;
            // The half pixel puts zero midway between neighbours: a pixel one step from the other
            // side gets -0.5 inside and 0.5 outside.
            float sd = inside[i] ? 0.5f - toOutside[i] : toInside[i] - 0.5f;
            // Full up to 8.5 pixels from the drawing, half at 9 and gone at 9.5, which smooths the
            // outer edge.
            float sticker = Cover(kBorder + 0.5f - sd);
            coverage[i] = sticker;
            // A soft line centred 8 pixels out, just within the border's outer edge.
            float rim = Cover(1.0f - std::fabs(sd - (kBorder - 1.0f)) * 0.6f);
            float edge = Cover(1.5f - std::fabs(sd - 0.6f));
            float body = Cover(0.5f - sd);
            float ly = static_cast<float>(y) / static_cast<float>(S);

            Col base{0, 0, 0, 0};
            Over(base, kBorderWhite, sticker);
            Over(base, kRim, rim * sticker);

            Col& colourPx = art.colour.At(x, y);
            colourPx = base;
            Over(colourPx, kInk.WithAlpha(0.85f), edge);
            const Col& d = drawing.At(x, y);
            float k = 1.0f - d.a;
            // The drawing is already premultiplied, so it is added as it stands; Over would
            // multiply by alpha again. It covers the ink line wherever it is opaque.
            colourPx = {d.r + colourPx.r * k, d.g + colourPx.g * k, d.b + colourPx.b * k,
                        d.a + colourPx.a * k};

            // Inner lines only well inside the silhouette, whose edge has a line of its own.
            const float line = lines[i] * Cover(-sd - 1.0f);
            const float dark = 1.0f - Lightness(d);

            // Light: a pencil drawing on pale paper, its darker parts lightly shaded.
            Col& whitePx = art.white.At(x, y);
            whitePx = base;
            Over(
                whitePx,
                Col::Hex(0xF2F4F9).Mix(Col::Hex(0xDCE1EC), ly).Mix(Col::Hex(0xBCC3D4), dark * 0.6f),
                body);
            Over(whitePx, Col::Hex(0x5A627E), line * 0.9f);
            Over(whitePx, Col::Hex(0xAEB6C8), edge);

            // Dark: the same drawing in chalk on a dark ground, its lighter parts lifted.
            Col& blackPx = art.black.At(x, y);
            blackPx = base;
            Over(blackPx,
                 Col::Hex(0x4A5078)
                     .Mix(Col::Hex(0x262A44), ly)
                     .Mix(Col::Hex(0x6C74A2), (1.0f - dark) * 0.45f),
                 body);
            Over(blackPx, Col::Hex(0xD0D6F0), line * 0.85f);
            Over(blackPx, Col::Hex(0x1B1E33), edge * 0.8f);

            // The empty slot holds nothing of the drawing's inside: a half-clear fill, a faint
            // edge and a stronger ring at the border.
            Col& slotPx = art.outline.At(x, y);
            slotPx = {0, 0, 0, 0};
            Over(slotPx, Col::Hex(0xFFFFFF, 0.5f), sticker);
            Over(slotPx, Col::Hex(0x8A90A8, 0.35f), edge);
            Over(slotPx, Col::Hex(0x6B7190), Cover(1.8f - std::fabs(sd - (kBorder - 1.0f))));
        }
    }

    // The physics outline: the sticker's outer edge found along rays from the centre.
    auto coverAt = [&](float px, float py) {
        // Rounding down first turns -0.3 into -1, which is rejected; a plain cast would make it
        // column 0.
        int x = static_cast<int>(std::floor(px));
        int y = static_cast<int>(std::floor(py));
        if (x < 0 || y < 0 || x >= S || y >= S) {
            return 0.0f;
        }
        return coverage[static_cast<std::size_t>(y) * S + x];
    };
    std::vector<V2> ring;
    for (int r = 0; r < kRays; ++r) {
        float a = 2.0f * kPi * static_cast<float>(r) / kRays;
        float dx = std::cos(a);
        float dy = -std::sin(a);
        float found = 0.0f;
        // Starts at 142 pixels, just beyond the corner at 141.4, and walks inward, so the first
        // hit is the outermost edge and gaps further in are passed over. A ray that hits nothing
        // adds no point.
        for (float t = half * 1.42f; t > 0.0f; t -= 0.5f) {
            if (coverAt(half + dx * t, half + dy * t) >= 0.5f) {
                found = t;
                break;
            }
        }
        if (found > 0.0f) {
            // The image has y down and the shape y up, so dy is negated back. A point 96 pixels
            // out becomes 0.96 units, and the points run counter-clockwise.
            ring.push_back({dx * found / kPixelsPerUnit, -dy * found / kPixelsPerUnit});
        }
    }
    // Drop points that lie (almost) on the line between their neighbours.
    std::vector<V2> shape;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        V2 prev = ring[(i + ring.size() - 1) % ring.size()];
        V2 next = ring[(i + 1) % ring.size()];
        V2 ab = next - prev;
        float len = ab.Length();
        float distance =
            len > 1e-6f ? std::fabs(ab.x * (ring[i].y - prev.y) - ab.y * (ring[i].x - prev.x)) / len
                        : 0.0f;
        // The limit is 0.4 of a pixel, measured against the neighbours in the full ring and not
        // the points kept so far.
        if (distance > 0.004f || ring.size() <= 8) {
            shape.push_back(ring[i]);
        }
    }
    // An exact circle of radius 0.96 has its points only about 0.002 off their neighbours' line,
    // so the filter would drop them all; the full ring is used then.
    art.physicsShape = shape.size() >= 3 ? shape : ring;
    return art;
}

}  // namespace content_gen
