#pragma once

#include "engine/render/RenderBackend.h"

namespace eng {

// Draws nothing and counts what it was given (tests, benchmarks). One made with
// Triangles::Ignored is given none to count: the renderer keeps only the frame's state the
// game reads (canvases laid out, sprites' visibility), as a headless run that takes no
// screenshot needs.
class NullRenderBackend : public IRenderBackend {
  public:
    enum class Triangles { Counted, Ignored };
    explicit NullRenderBackend(Triangles triangles = Triangles::Counted)
        : readsTriangles_(triangles == Triangles::Counted) {}

    bool BeginFrame(int width, int height) override;
    void Clear(Color, const PixelRect*) override { ++clears_; }
    void SetClip(const PixelRect*) override {}
    void DrawTriangles(const Texture* texture, const std::vector<ScreenVertex>& vertices,
                       const std::vector<int>& indices) override;
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void Present() override { ++frames_; }
    bool drawsPixels() const override { return false; }
    bool readsTriangles() const override { return readsTriangles_; }

    int frames() const { return frames_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Counts of the last frame.
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    int clears() const { return clears_; }

  private:
    bool readsTriangles_ = true;
    int frames_ = 0;
    int width_ = 0;
    int height_ = 0;
    int drawCalls_ = 0;
    int triangles_ = 0;
    int clears_ = 0;
};

}  // namespace eng
