/*
 * Draws nothing: BeginFrame zeroes the frame's counters, and each draw call then adds one call and
 * a third of its index count as triangles.
 */
#include "engine/render/NullRenderBackend.h"

namespace eng {

bool NullRenderBackend::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    drawCalls_ = 0;
    triangles_ = 0;
    clears_ = 0;
    return true;
}

void NullRenderBackend::DrawTriangles(const Texture*, const std::vector<ScreenVertex>&,
                                      const std::vector<int>& indices) {
    ++drawCalls_;
    triangles_ += static_cast<int>(indices.size() / 3);
}

}  // namespace eng
