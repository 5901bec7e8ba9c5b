#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace content_gen {

struct V2 {
    float x = 0.0f;
    float y = 0.0f;
    V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    V2 operator*(float s) const { return {x * s, y * s}; }
    float Dot(V2 o) const { return x * o.x + y * o.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

// A straight-alpha colour with channels in 0..1.
struct Col {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    static Col Hex(std::uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    Col Mix(Col o, float t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Col Lighter(float t) const { return Mix({1.0f, 1.0f, 1.0f, a}, t); }
    Col Darker(float t) const { return Mix({0.0f, 0.0f, 0.0f, a}, t); }
    Col WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Signed distance in shape units (negative inside), and a colour per point.
using Sdf = std::function<float(V2)>;
using Paint = std::function<Col(V2)>;

Paint Solid(Col c);
// From `from` (c0) to `to` (c1).
Paint Linear(V2 from, Col c0, V2 to, Col c1);
Paint Radial(V2 center, float radius, Col inner, Col outer);

// Shape distance functions in shape units.
Sdf Circle(V2 c, float r);
Sdf Ellipse(V2 c, V2 radii);
// A box of half size `half` turned by `degrees` around its centre, corners rounded by `radius`.
Sdf Box(V2 c, V2 half, float radius = 0.0f, float degrees = 0.0f);
// A segment with round ends of half width `radius` (a stroke).
Sdf Capsule(V2 a, V2 b, float radius);
// Any closed polygon (non-zero winding).
Sdf Polygon(std::vector<V2> points);
Sdf Star(V2 c, float outer, float inner, int tips, float degrees = 0.0f);
Sdf Ring(V2 c, float r, float halfWidth);
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
// Points of a regular outline: `count` points on the ellipse `radii` from angle `startDeg`.
std::vector<V2> Arc(V2 c, V2 radii, float startDeg, float endDeg, int count);

// Maps shape units onto pixels: scale, turn (degrees, clockwise on screen) and move.
struct Xform {
    float scale = 1.0f;
    float degrees = 0.0f;
    V2 offset{};
    V2 Apply(V2 p) const;
    V2 Inverse(V2 p) const;
};

// An RGBA canvas of premultiplied float pixels; (0, 0) is the top-left corner, y down.
class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied colour of a pixel.
    const Col& At(int x, int y) const { return px_[static_cast<std::size_t>(y) * width_ + x]; }
    Col& At(int x, int y) { return px_[static_cast<std::size_t>(y) * width_ + x]; }
    float Alpha(int x, int y) const { return At(x, y).a; }

    // Fills a shape given in shape units through `xform`; `extent` bounds the shape (a box
    // of half size extent around `centre`, in shape units) so only nearby pixels are visited.
    void Fill(const Sdf& sdf, const Paint& paint, const Xform& xform, V2 centre, float extent);
    // Composites a straight-alpha colour over a pixel with a coverage.
    void Blend(int x, int y, Col c, float coverage);
    // Draws `image` scaled into the pixel rectangle (bilinear, with box averaging when shrinking).
    void DrawImage(const Canvas& image, float x, float y, float w, float h, float opacity = 1.0f);
    // Straight-alpha RGBA bytes.
    std::vector<std::uint8_t> ToRgba8() const;
    // Bilinear sample of the premultiplied colour at pixel coordinates.
    Col Sample(float x, float y) const;

  private:
    int width_;
    int height_;
    std::vector<Col> px_;
};

}  // namespace content_gen
