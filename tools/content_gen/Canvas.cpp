/*
 * Builds soft-edged pictures out of distance functions. The shape factories return closures giving
 * a signed distance in shape units, the paint factories return closures giving a colour at such a
 * point, and Fill evaluates them for nearby pixels after mapping each centre back through
 * Xform::Inverse. Blend lays the result over the stored pixel. Pixels stay premultiplied until
 * ToRgba8 divides the alpha out, so Sample and DrawImage can average them directly.
 */
#include "tools/content_gen/Canvas.h"

#include <algorithm>
#include <limits>

namespace content_gen {

namespace {
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Projects p on the line through a and b and clamps the foot to the segment, so points past an end
// measure to that end. When a equals b, t stays 0 and the result is the plain distance to a.
float SegmentDistance(V2 p, V2 a, V2 b) {
    V2 ab = b - a;
    float len2 = ab.Dot(ab);
    float t = len2 > 0.0f ? Clamp01((p - a).Dot(ab) / len2) : 0.0f;
    return (p - (a + ab * t)).Length();
}
}  // namespace

Paint Solid(Col c) {
    return [c](V2) { return c; };
}

Paint Linear(V2 from, Col c0, V2 to, Col c1) {
    V2 d = to - from;
    // The floor keeps equal end points from dividing by zero; the projection is then 0 and c0 is
    // used everywhere.
    float len2 = std::max(d.Dot(d), 1e-9f);
    return [=](V2 p) { return c0.Mix(c1, Clamp01((p - from).Dot(d) / len2)); };
}

Paint Radial(V2 center, float radius, Col inner, Col outer) {
    return [=](V2 p) { return inner.Mix(outer, Clamp01((p - center).Length() / radius)); };
}

Sdf Circle(V2 c, float r) {
    return [=](V2 p) { return (p - c).Length() - r; };
}

// Measures where the ellipse is a unit circle, then scales by the smaller radius so the true
// distance is not overstated, as Fill requires. With radii (2, 1) the point (4, 0) gives 1, though
// the edge is 2 away.
Sdf Ellipse(V2 c, V2 radii) {
    float m = std::min(radii.x, radii.y);
    return [=](V2 p) {
        V2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        return (q.Length() - 1.0f) * m;
    };
}

// Turns the point back by the box's angle and folds it into one quadrant. The box is measured
// shrunk by radius and grown back at the end: half (0.3, 0.2), radius 0.1 and point (0.5, 0) give
// 0.3 - 0.1 = 0.2.
Sdf Box(V2 c, V2 half, float radius, float degrees) {
    float s = std::sin(degrees * kPi / 180.0f);
    float co = std::cos(degrees * kPi / 180.0f);
    return [=](V2 p) {
        V2 d = p - c;
        V2 q{std::fabs(d.x * co + d.y * s) - half.x + radius,
             std::fabs(-d.x * s + d.y * co) - half.y + radius};
        V2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Sdf Capsule(V2 a, V2 b, float radius) {
    return [=](V2 p) { return SegmentDistance(p, a, b) - radius; };
}

// The nearest edge gives the size and the winding number the sign, so points may run either way
// round. An empty list gives the largest float, which is outside everywhere.
Sdf Polygon(std::vector<V2> points) {
    return [pts = std::move(points)](V2 p) {
        float best = std::numeric_limits<float>::max();
        int winding = 0;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            V2 a = pts[j];
            V2 b = pts[i];
            best = std::min(best, SegmentDistance(p, a, b));
            float cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // Half-open tests in y count a vertex shared by two edges once and let horizontal
            // edges pass without effect.
            if (a.y <= p.y) {
                if (b.y > p.y && cross > 0) {
                    ++winding;
                }
            } else if (b.y <= p.y && cross < 0) {
                --winding;
            }
        }
        return winding != 0 ? -best : best;
    };
}

std::vector<V2> Arc(V2 c, V2 radii, float startDeg, float endDeg, int count) {
    std::vector<V2> out;
    for (int i = 0; i < count; ++i) {
        // Both end angles are included, so a full turn repeats its first point; a count of 1 gives
        // the start alone.
        float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        float a = (startDeg + (endDeg - startDeg) * t) * kPi / 180.0f;
        out.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
    }
    return out;
}

Sdf Star(V2 c, float outer, float inner, int tips, float degrees) {
    std::vector<V2> pts;
    for (int i = 0; i < 2 * tips; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // Minus 90 degrees puts the first tip at the top, since y grows downward; five tips space
        // the ten corners 36 degrees apart.
        float a = (degrees - 90.0f) * kPi / 180.0f + kPi * static_cast<float>(i) / tips;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

Sdf Ring(V2 c, float r, float halfWidth) {
    return [=](V2 p) { return std::fabs((p - c).Length() - r) - halfWidth; };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), -b(p)); };
}

V2 Xform::Apply(V2 p) const {
    float a = degrees * kPi / 180.0f;
    float s = std::sin(a);
    float c = std::cos(a);
    return {offset.x + scale * (p.x * c - p.y * s), offset.y + scale * (p.x * s + p.y * c)};
}

// Undoes Apply in reverse order: offset, scale, then turn. scale is a divisor and must not be 0.
V2 Xform::Inverse(V2 p) const {
    float a = degrees * kPi / 180.0f;
    float s = std::sin(a);
    float c = std::cos(a);
    V2 d = (p - offset) * (1.0f / scale);
    return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Col{0, 0, 0, 0}) {}

void Canvas::Blend(int x, int y, Col c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    float a = Clamp01(c.a * coverage);
    if (a <= 0.0f) {
        return;
    }
    Col& d = At(x, y);
    float k = 1.0f - a;
    d.r = c.r * a + d.r * k;
    d.g = c.g * a + d.g * k;
    d.b = c.b * a + d.b * k;
    d.a = a + d.a * k;
}

void Canvas::Fill(const Sdf& sdf, const Paint& paint, const Xform& xform, V2 centre, float extent) {
    // 1.4143 is just above the square root of 2, so the box still fits at any angle; 2 more pixels
    // leave room for the soft edge.
    float reach = extent * xform.scale * 1.4143f + 2.0f;
    V2 c = xform.Apply(centre);
    int x0 = std::max(0, static_cast<int>(std::floor(c.x - reach)));
    int y0 = std::max(0, static_cast<int>(std::floor(c.y - reach)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(c.x + reach)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(c.y + reach)));
    // Blocks of 8 × 8 pixels are first judged by the distance at their centre: distance
    // functions never overstate the distance, so a block farther out than its half diagonal
    // is skipped and one deeper inside is covered fully.
    constexpr int kBlock = 8;
    // The half diagonal of 8 pixels is about 5.66; the extra 0.5 allows for the edge ramp, which
    // reaches half a pixel either way.
    const float reachOfBlock = kBlock * 0.7072f + 0.5f;
    for (int by = y0; by <= y1; by += kBlock) {
        for (int bx = x0; bx <= x1; bx += kBlock) {
            int ex = std::min(bx + kBlock - 1, x1);
            int ey = std::min(by + kBlock - 1, y1);
            V2 mid = xform.Inverse({(static_cast<float>(bx) + static_cast<float>(ex) + 1) * 0.5f,
                                    (static_cast<float>(by) + static_cast<float>(ey) + 1) * 0.5f});
            float dMid = sdf(mid) * xform.scale;
            if (dMid > reachOfBlock) {
                continue;
            }
            bool full = dMid < -reachOfBlock;
            for (int y = by; y <= ey; ++y) {
                for (int x = bx; x <= ex; ++x) {
                    V2 p =
                        xform.Inverse({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
                    // scale turns the distance into pixels: a centre on the edge gives 0.5, one
                    // half a pixel inside gives 1.
                    float coverage = full ? 1.0f : Clamp01(0.5f - sdf(p) * xform.scale);
                    if (coverage > 0.0f) {
                        Blend(x, y, paint(p), coverage);
                    }
                }
            }
        }
    }
}

Col Canvas::Sample(float x, float y) const {
    // Pixel centres lie at half coordinates, so x = 1.0 mixes pixels 0 and 1 equally. Clamping
    // repeats the border colours and needs a canvas of at least one pixel.
    x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    int ix = static_cast<int>(x);
    int iy = static_cast<int>(y);
    int jx = std::min(ix + 1, width_ - 1);
    int jy = std::min(iy + 1, height_ - 1);
    float fx = x - static_cast<float>(ix);
    float fy = y - static_cast<float>(iy);
    Col top = At(ix, iy).Mix(At(jx, iy), fx);
    Col bottom = At(ix, jy).Mix(At(jx, jy), fx);
    return top.Mix(bottom, fy);
}

void Canvas::DrawImage(const Canvas& image, float x, float y, float w, float h, float opacity) {
    int x0 = std::max(0, static_cast<int>(std::floor(x)));
    int y0 = std::max(0, static_cast<int>(std::floor(y)));
    int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(x + w)));
    int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(y + h)));
    // w and h are divisors and must be positive. Shrinking 480 pixels to 120 gives a ratio of 4
    // and so 4 × 4 taps, the upper limit.
    float sx = static_cast<float>(image.width()) / w;
    float sy = static_cast<float>(image.height()) / h;
    // Several taps per destination pixel when shrinking, so small copies stay smooth.
    int taps = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 4);
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            Col sum{0, 0, 0, 0};
            for (int ty = 0; ty < taps; ++ty) {
                for (int tx = 0; tx < taps; ++tx) {
                    float dx = static_cast<float>(px) + (static_cast<float>(tx) + 0.5f) / taps;
                    float dy = static_cast<float>(py) + (static_cast<float>(ty) + 0.5f) / taps;
                    if (dx < x || dy < y || dx > x + w || dy > y + h) {
                        continue;
                    }
                    Col s = image.Sample((dx - x) * sx, (dy - y) * sy);
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
                }
            }
            // Taps outside the rectangle add nothing but still count here, so a partly covered
            // border pixel fades in proportion.
            float n = static_cast<float>(taps * taps);
            Col s{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
            float a = s.a * opacity;
            if (a <= 0.0f) {
                continue;
            }
            Col& d = At(px, py);
            float k = 1.0f - a;
            d.r = s.r * opacity + d.r * k;
            d.g = s.g * opacity + d.g * k;
            d.b = s.b * opacity + d.b * k;
            d.a = a + d.a * k;
        }
    }
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
    std::vector<std::uint8_t> out(px_.size() * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Col& c = px_[i];
        // Nearly clear pixels use 0 instead of dividing by a tiny alpha, so their colour bytes
        // come out as 0.
        float inv = c.a > 1e-6f ? 1.0f / c.a : 0.0f;
        out[i * 4 + 0] = byte(c.r * inv);
        out[i * 4 + 1] = byte(c.g * inv);
        out[i * 4 + 2] = byte(c.b * inv);
        out[i * 4 + 3] = byte(c.a);
    }
    return out;
}

}  // namespace content_gen
