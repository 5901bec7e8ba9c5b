#pragma once

#include "engine/render/RenderBackend.h"

namespace eng {

// Draws nothing and counts what it was given (headless runs and tests).
class NullRenderBackend : public IRenderBackend {
  public:
    bool BeginFrame(int width, int height) override;
    void Clear(Color, const PixelRect*) override { ++clears_; }
    void SetClip(const PixelRect*) override {}
    void DrawTriangles(const Texture* texture, const std::vector<ScreenVertex>& vertices,
                       const std::vector<int>& indices) override;
    bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    void Present() override { ++frames_; }
    bool drawsPixels() const override { return false; }

    int frames() const { return frames_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Counts of the last frame.
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    int clears() const { return clears_; }

  private:
    int frames_ = 0;
    int width_ = 0;
    int height_ = 0;
    int drawCalls_ = 0;
    int triangles_ = 0;
    int clears_ = 0;
};

}  // namespace eng
