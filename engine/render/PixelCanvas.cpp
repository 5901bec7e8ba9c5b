/*
 * Draws anti-aliased shapes, images and text into an RGBA byte buffer. A shape is described by a
 * signed distance function; FillSdf evaluates it at the pixel centres of a bounding box, turns the
 * distance into coverage, asks the Paint for a colour and hands both to BlendPixel, which
 * composites them. Simple shapes are special cases of others: a circle is an ellipse, a star a
 * polygon, a line an open polygon stroke. Images and text skip the distance step and reach
 * BlendPixel through DrawImage.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/text/TextEngine.h"

namespace eng {
namespace {

// Projects p onto the line through a and b and clamps the position to the segment, so points past
// an end measure to that end. A segment of almost no length is treated as the point a, which
// avoids dividing by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    float t = len2 > 1e-12f ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Vec2::Distance(p, a + ab * t);
}

// Negative inside, zero on the edge, positive outside. The radius is clamped to half the shorter
// side. For a 10 x 6 rectangle with radius 2, the centre gives q = (-3, -1), no outside part, and
// -1 - 2 = -3: the distance to the nearest side.
float RoundedRectSdf(Vec2 p, Rect r, float radius) {
    Vec2 c = r.center();
    Vec2 half{r.width * 0.5f, r.height * 0.5f};
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Vec2 q{std::fabs(p.x - c.x) - (half.x - radius), std::fabs(p.y - c.y) - (half.y - radius)};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Adding 0.5 rounds to the nearest step where the cast alone would cut off: 0.5 becomes 128, and 1
// stays 255.
std::uint8_t To8(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

// An edge of a polygon with its bounding box grown by the distance beyond which a pixel's
// coverage no longer depends on it.
struct Edge {
    Vec2 a;
    Vec2 b;
    float minX, minY, maxX, maxY;
};

// Makes `count` edges starting at the first point. With as many edges as points, the modulo joins
// the last point to the first; an open line passes one fewer and so leaves that edge out.
std::vector<Edge> Edges(const std::vector<Vec2>& pts, std::size_t count, float reach) {
    std::vector<Edge> edges;
    edges.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = pts[i];
        const Vec2 b = pts[(i + 1) % pts.size()];
        edges.push_back({a, b, std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach,
                         std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach});
    }
    return edges;
}

// The distance from `p` to the nearest edge whose grown box holds it; far away (as from any
// edge beyond reach) when none does. Only the near edges can bring a pixel's coverage
// between none and full, so the skipped ones never change it.
float NearEdgeDistance(Vec2 p, const std::vector<Edge>& edges) {
    float d = 1e9f;
    for (const Edge& e : edges) {
        if (p.x < e.minX || p.x > e.maxX || p.y < e.minY || p.y > e.maxY) {
            continue;
        }
        d = std::min(d, SegmentDistance(p, e.a, e.b));
    }
    return d;
}

// Counts how often the outline goes round p by looking at edges that cross its height, plus one in
// one direction and minus one in the other. Each edge includes its lower end and excludes its
// upper end, so a vertex exactly at p's height is not counted twice, and horizontal edges count
// for nothing.
int Winding(Vec2 p, const std::vector<Vec2>& pts) {
    int winding = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i];
        Vec2 b = pts[(i + 1) % pts.size()];
        if (a.y <= p.y) {
            if (b.y > p.y && Vec2::Cross(b - a, p - a) > 0)
                ++winding;
        } else if (b.y <= p.y && Vec2::Cross(b - a, p - a) < 0) {
            --winding;
        }
    }
    return winding;
}

Rect Expand(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

Rect PointsBox(const std::vector<Vec2>& pts) {
    if (pts.empty()) {
        return {};
    }
    Vec2 lo = pts[0];
    Vec2 hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

}  // namespace

Color Paint::At(Vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return color0;
        case Kind::Linear: {
            Vec2 d = p1 - p0;
            float len2 = d.SqrLength();
            // Projects p onto the gradient's axis: 0 at p0, 1 at p1, clamped beyond both. When the
            // two points coincide, the whole fill is color0.
            float t = len2 > 1e-12f ? Vec2::Dot(p - p0, d) / len2 : 0.0f;
            return Color::Lerp(color0, color1, Clamp01(t));
        }
        case Kind::Radial: {
            // A radius of zero or less gives the outer colour everywhere.
            float t = radius > 0 ? Vec2::Distance(p, p0) / radius : 1.0f;
            return Color::Lerp(color0, color1, Clamp01(t));
        }
    }
    return color0;
}

// Sizes below 1 are raised to 1, so the buffer has at least one pixel and the clamping in GetPixel
// has a valid range. The buffer's size is computed from the corrected members, not from the
// arguments.
PixelCanvas::PixelCanvas(int width, int height, Color fill)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {
    Clear(fill);
}

// Overwrites every pixel, alpha included, with no blending, so it can also make the canvas
// transparent again.
void PixelCanvas::Clear(Color color) {
    const std::uint8_t rgba[4] = {To8(color.r), To8(color.g), To8(color.b), To8(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        std::copy(rgba, rgba + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Positions outside the canvas read the nearest edge pixel, whereas BlendPixel ignores them.
Color PixelCanvas::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

void PixelCanvas::BlendPixel(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    float a = Clamp01(color.a) * Clamp01(coverage);
    if (a <= 0.0f) {
        return;
    }
    std::uint8_t* d = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    // An empty destination pixel may still hold colour bytes; taking the new colour whole keeps
    // them from tinting a soft edge.
    if (a >= 1.0f || d[3] == 0) {
        // Nothing shows through: the colour itself, with its own alpha.
        d[0] = To8(color.r);
        d[1] = To8(color.g);
        d[2] = To8(color.b);
        d[3] = To8(a);
        return;
    }
    float da = d[3] / 255.0f;
    // Straight-alpha "over": each colour is weighted by its share of the resulting alpha. With a =
    // 0.5 over da = 0.5, outA is 0.75, so the new colour weighs 0.5 / 0.75, two thirds, and the
    // old one a third.
    float outA = a + da * (1.0f - a);
    auto mix = [&](std::uint8_t dst, float src) {
        float v = outA > 0 ? (Clamp01(src) * a + (dst / 255.0f) * da * (1.0f - a)) / outA : 0.0f;
        return To8(v);
    };
    d[0] = mix(d[0], color.r);
    d[1] = mix(d[1], color.g);
    d[2] = mix(d[2], color.b);
    d[3] = To8(outA);
}

// Coverage falls from full to none across one pixel centred on the edge: a distance of -0.5 gives
// 1, 0 gives 0.5 and 0.5 gives 0. The box is cut to the canvas first, so shapes partly or wholly
// outside cost no work there. It must reach at least half a pixel beyond the shape, or the soft
// edge is cut off.
template <typename Sdf>
void PixelCanvas::FillSdf(Rect box, Sdf&& sdf, const Paint& paint) {
    int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(box.x + box.width)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(box.y + box.height)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float coverage = Clamp01(0.5f - sdf(p));
            if (coverage > 0.0f) {
                BlendPixel(x, y, paint.At(p), coverage);
            }
        }
    }
}

void PixelCanvas::FillRect(Rect rect, const Paint& paint) {
    FillRoundedRect(rect, 0.0f, paint);
}

void PixelCanvas::FillRoundedRect(Rect rect, float radius, const Paint& paint) {
    FillSdf(
        Expand(rect, 1.0f), [&](Vec2 p) { return RoundedRectSdf(p, rect, radius); }, paint);
}

void PixelCanvas::FillCircle(Vec2 center, float radius, const Paint& paint) {
    FillEllipse(center, {radius, radius}, paint);
}

void PixelCanvas::FillEllipse(Vec2 center, Vec2 radii, const Paint& paint) {
    // Both radii are divisors below, so a flat ellipse draws nothing.
    if (radii.x <= 0 || radii.y <= 0) {
        return;
    }
    Rect box{center.x - radii.x - 1, center.y - radii.y - 1, radii.x * 2 + 2, radii.y * 2 + 2};
    // An approximate distance: p is scaled to a unit circle and the result brought back to pixels
    // by the smaller radius. It is exact for circles and along the shorter axis. With radii 10 and
    // 5, a point one pixel beyond the long end measures 0.1 * 5 = 0.5, so the edge is softer
    // there.
    float minR = std::min(radii.x, radii.y);
    FillSdf(
        box,
        [&](Vec2 p) {
            Vec2 q{(p.x - center.x) / radii.x, (p.y - center.y) / radii.y};
            return (q.Length() - 1.0f) * minR;
        },
        paint);
}

void PixelCanvas::FillPolygon(const std::vector<Vec2>& points, const Paint& paint) {
    if (points.size() < 3) {
        return;
    }
    // Coverage is full half a pixel inside the edge and none half a pixel outside.
    const std::vector<Edge> edges = Edges(points, points.size(), 0.5f);
    FillSdf(
        Expand(PointsBox(points), 1.0f),
        [&](Vec2 p) {
            const float d = NearEdgeDistance(p, edges);
            // NearEdgeDistance has no sign, so the winding number supplies it. A pixel far from
            // every edge gets plus or minus 1e9, which FillSdf clamps to no coverage or full
            // coverage.
            return Winding(p, points) != 0 ? -d : d;
        },
        paint);
}

void PixelCanvas::FillStar(Vec2 center, float outerRadius, float innerRadius, int points,
                           float rotationDegrees, const Paint& paint) {
    // Two tips give four corners, enough for FillPolygon; fewer would leave it nothing to fill.
    points = std::max(2, points);
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        // Corners alternate between the radii in equal steps: five tips make ten corners 36
        // degrees apart. The cosine is subtracted because y points down, which puts the first tip
        // at the top.
        float angle = (rotationDegrees + 180.0f * static_cast<float>(i) / points) * kDegToRad;
        pts.push_back({center.x + r * std::sin(angle), center.y - r * std::cos(angle)});
    }
    FillPolygon(pts, paint);
}

void PixelCanvas::StrokeRoundedRect(Rect rect, float radius, float lineWidth, const Paint& paint) {
    // Taking the absolute distance to the edge and subtracting half the line width turns the
    // filled shape into a band: a width of 4 covers 2 pixels on each side. The box grows by the
    // same half, plus one for the soft edge.
    float half = lineWidth * 0.5f;
    FillSdf(
        Expand(rect, half + 1.0f),
        [&](Vec2 p) { return std::fabs(RoundedRectSdf(p, rect, radius)) - half; }, paint);
}

void PixelCanvas::StrokeCircle(Vec2 center, float radius, float lineWidth, const Paint& paint) {
    float half = lineWidth * 0.5f;
    float reach = radius + half + 1.0f;
    FillSdf(
        {center.x - reach, center.y - reach, reach * 2, reach * 2},
        [&](Vec2 p) { return std::fabs(Vec2::Distance(p, center) - radius) - half; }, paint);
}

void PixelCanvas::StrokePolygon(const std::vector<Vec2>& points, float lineWidth,
                                const Paint& paint, bool closed) {
    if (points.size() < 2) {
        return;
    }
    float half = lineWidth * 0.5f;
    // An open line of n points has n - 1 segments.
    std::size_t segments = closed ? points.size() : points.size() - 1;
    const std::vector<Edge> edges = Edges(points, segments, half + 0.5f);
    // The whole outline is one distance field using the nearest segment, so a pixel near a joint
    // is blended once. Stroking segments one by one would darken translucent lines where they
    // overlap. Ends and corners come out round.
    FillSdf(
        Expand(PointsBox(points), half + 1.0f),
        [&](Vec2 p) { return NearEdgeDistance(p, edges) - half; }, paint);
}

void PixelCanvas::DrawLine(Vec2 from, Vec2 to, float lineWidth, const Paint& paint) {
    StrokePolygon({from, to}, lineWidth, paint, false);
}

void PixelCanvas::DrawImage(const Texture& image, Rect destination, Color tint) {
    if (destination.width <= 0 || destination.height <= 0) {
        return;
    }
    int x0 = std::max(0, static_cast<int>(std::floor(destination.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(destination.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(destination.x + destination.width)));
    int y1 = std::min(height_, static_cast<int>(std::ceil(destination.y + destination.height)));
    for (int y = y0; y < y1; ++y) {
        // Each pixel centre is mapped back into the image as a fraction from 0 to 1. Centres
        // outside the destination are skipped, so the borders are hard: there is no partial
        // coverage as with shapes.
        float v = (y + 0.5f - destination.y) / destination.height;
        if (v < 0 || v > 1)
            continue;
        for (int x = x0; x < x1; ++x) {
            float u = (x + 0.5f - destination.x) / destination.width;
            if (u < 0 || u > 1)
                continue;
            Color c = image.Sample(u, v);
            BlendPixel(x, y, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
    }
}

void PixelCanvas::DrawImage(const PixelCanvas& image, Rect destination, Color tint) {
    Texture texture(image.width_, image.height_, image.pixels_);
    DrawImage(texture, destination, tint);
}

Vec2 PixelCanvas::DrawText(TextEngine& text, std::string_view content, Rect box,
                           const PixelTextStyle& style) {
    TextLayoutParams params;
    params.fontSize = style.pixelSize;
    params.pixelScale = 1.0f;
    params.style = style.style;
    params.richText = style.richText;
    // A wrap width of zero stands for text that is not wrapped.
    params.wrapWidth = style.wrap ? box.width : 0.0f;
    params.align = style.align;
    TextLayoutResult layout = text.Layout(content, params);
    auto glyphs = text.Rasterize(layout, style.color);
    // Without a glyph picture nothing is drawn and the returned size is zero.
    if (!glyphs) {
        return {};
    }
    float x = box.x;
    // The glyph picture is placed by hand according to the layout's width: a 120 pixel layout
    // centred in a 200 pixel box starts 40 pixels in. Text larger than the box overhangs it, since
    // the offset turns negative.
    if (style.align == HorizontalTextAlign::Center) {
        x += (box.width - layout.width) * 0.5f;
    } else if (style.align == HorizontalTextAlign::Right) {
        x += box.width - layout.width;
    }
    float y = box.y + (box.height - layout.height) * Clamp01(style.verticalAlign);
    // Whole-pixel positions at the picture's own size make each sample fall on a texel centre,
    // which keeps the glyphs sharp. The colour was already given to Rasterize, so the tint is
    // white and carries only the alpha.
    DrawImage(*glyphs,
              {std::round(x), std::round(y), static_cast<float>(glyphs->width()),
               static_cast<float>(glyphs->height())},
              {1, 1, 1, style.color.a});
    return {layout.width, layout.height};
}

std::shared_ptr<Texture> PixelCanvas::ToTexture(std::string name) const {
    return Texture::Create(width_, height_, pixels_, std::move(name));
}

std::shared_ptr<Sprite> PixelCanvas::ToSprite(std::string name, float pixelsPerUnit, Vec2 pivot,
                                              bool traceOutline) const {
    // The texture gets a copy of the name, because the next statement moves it into the sprite.
    auto sprite = Sprite::Create(ToTexture(name), pixelsPerUnit, pivot);
    sprite->SetName(std::move(name));
    if (traceOutline) {
        sprite->GeneratePhysicsShapeFromAlpha();
    }
    return sprite;
}

}  // namespace eng
