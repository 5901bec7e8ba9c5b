#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

class Texture;

// A vertex as it reaches the backend: position in output pixels (origin top-left, y down),
// colour in 8 bits per channel, texture coordinate (u right, v down).
struct ScreenVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

// Pixel rectangle on the output, origin top-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Where frames are drawn: a window, an image in memory, or nowhere (tests).
class IRenderBackend {
  public:
    virtual ~IRenderBackend() = default;

    // Starts a frame of the screen size (in screen pixels); false when nothing can be drawn.
    virtual bool BeginFrame(int width, int height) = 0;
    // Fills `area` (the whole output when null) with a colour.
    virtual void Clear(Color color, const PixelRect* area) = 0;
    // Limits drawing to `clip` (no limit when null).
    virtual void SetClip(const PixelRect* clip) = 0;
    // Triangles with one texture (none: plain colour), alpha blended.
    virtual void DrawTriangles(const Texture* texture, const std::vector<ScreenVertex>& vertices,
                               const std::vector<int>& indices) = 0;
    // The frame drawn so far as RGBA rows, top row first. False when there are no pixels.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    virtual void Present() = 0;
    // False for backends that draw nothing (text is then laid out but not drawn).
    virtual bool drawsPixels() const = 0;
    // False for a backend that draws nothing and looks at nothing it is given (a headless run
    // without a screenshot): the renderer then builds no meshes for it.
    virtual bool readsTriangles() const { return true; }
};

}  // namespace eng
