#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/TextLayout.h"

namespace eng {

class TextEngine;

// What a shape is filled with: one colour, or a linear or radial gradient (positions in the
// canvas's pixels).
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Color color0 = Color::White();
    Color color1 = Color::White();
    Vec2 p0{};
    Vec2 p1{};
    float radius = 1.0f;

    static Paint Solid(Color color) { return {Kind::Solid, color, color, {}, {}, 1.0f}; }
    // From `from` (colour0) to `to` (colour1), constant across the perpendicular.
    static Paint Linear(Vec2 from, Color c0, Vec2 to, Color c1) {
        return {Kind::Linear, c0, c1, from, to, 1.0f};
    }
    // `inner` at the centre to `outer` at `radius` and beyond.
    static Paint Radial(Vec2 center, float radius, Color inner, Color outer) {
        return {Kind::Radial, inner, outer, center, {}, radius};
    }
    Color At(Vec2 p) const;
};

// Text drawn onto a pixel canvas.
struct PixelTextStyle {
    float pixelSize = 32.0f;
    Color color = Color::White();
    FontStyle style = FontStyle::Normal;
    HorizontalTextAlign align = HorizontalTextAlign::Center;
    // 0 top, 0.5 middle, 1 bottom of the box.
    float verticalAlign = 0.5f;
    bool wrap = true;
    bool richText = true;
};

// An RGBA pixel buffer to draw generated art on: shapes with smooth (anti-aliased) edges,
// outlines, gradients, images and text, composited with straight alpha. Coordinates are
// pixels with the origin at the top-left corner and y pointing down; pixel (x, y) covers
// [x, x+1] × [y, y+1]. The result becomes a texture or a sprite.
class PixelCanvas {
  public:
    PixelCanvas(int width, int height, Color fill = Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void Clear(Color color);
    Color GetPixel(int x, int y) const;
    // Composites `color` over pixel (x, y) with the given coverage (0..1).
    void BlendPixel(int x, int y, Color color, float coverage = 1.0f);

    void FillRect(Rect rect, const Paint& paint);
    void FillRoundedRect(Rect rect, float radius, const Paint& paint);
    void FillCircle(Vec2 center, float radius, const Paint& paint);
    void FillEllipse(Vec2 center, Vec2 radii, const Paint& paint);
    // Any simple or self-crossing polygon (non-zero winding).
    void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);
    // A star with `points` tips; `rotationDegrees` turns the first tip from straight up.
    void FillStar(Vec2 center, float outerRadius, float innerRadius, int points,
                  float rotationDegrees, const Paint& paint);

    void StrokeRect(Rect rect, float lineWidth, const Paint& paint) {
        StrokeRoundedRect(rect, 0.0f, lineWidth, paint);
    }
    // Outlines are centred on the shape's edge.
    void StrokeRoundedRect(Rect rect, float radius, float lineWidth, const Paint& paint);
    void StrokeCircle(Vec2 center, float radius, float lineWidth, const Paint& paint);
    void StrokePolygon(const std::vector<Vec2>& points, float lineWidth, const Paint& paint,
                       bool closed = true);
    void DrawLine(Vec2 from, Vec2 to, float lineWidth, const Paint& paint);

    // Draws an image scaled into `destination` (bilinear), multiplied by `tint`.
    void DrawImage(const Texture& image, Rect destination, Color tint = Color::White());
    void DrawImage(const PixelCanvas& image, Rect destination, Color tint = Color::White());
    // Draws text inside `box` (rich text as labels understand it). Returns the drawn size.
    Vec2 DrawText(TextEngine& text, std::string_view content, Rect box,
                  const PixelTextStyle& style);

    std::shared_ptr<Texture> ToTexture(std::string name = {}) const;
    // A sprite of the whole canvas; with `traceOutline` its physics outline is traced from
    // the opaque pixels.
    std::shared_ptr<Sprite> ToSprite(std::string name, float pixelsPerUnit = 100.0f,
                                     Vec2 pivot = {0.5f, 0.5f}, bool traceOutline = false) const;

  private:
    // Fills every pixel of `box` whose coverage (from the signed distance function, in
    // pixels, negative inside) is positive.
    template <typename Sdf>
    void FillSdf(Rect box, Sdf&& sdf, const Paint& paint);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace eng
