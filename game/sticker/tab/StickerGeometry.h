#pragma once

#include <array>

#include "engine/math/Vector.h"

namespace kyv {

// The arithmetic of the sticker tab's layout and placement, free of scene objects.
namespace StickerGeometry {

// The picture's size inside a field of `fieldSize`, keeping the picture's aspect
// (width / height): as high as the field when the field is wider, else as wide.
eng::Vec2 FitPicture(eng::Vec2 fieldSize, float aspect);

// A slot's size from its percent of the picture.
eng::Vec2 GetStickerSize(float percentWidth, float percentHeight, eng::Vec2 bgSize);

// A slot's centre relative to the picture centre, from its top-left corner in percent of the
// picture (y growing downward).
eng::Vec2 GetStickerPos(float percentX, float percentY, eng::Vec2 stickerSize, eng::Vec2 bgSize);

// The bar's spacing when three stickers share its width, and the margin at each end (half
// the spacing, rounded half to even).
struct BarSpacing {
    float spacing = 0.0f;
    int margin = 0;
};
BarSpacing ScrollingBarSpacing(float barWidth, float stickerWidth);

// Half-open containment: min <= v < max on both axes.
bool Contains(eng::Vec2 min, eng::Vec2 max, eng::Vec2 point);

// Corners in the order bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<eng::Vec3, 4>;

// True when a corner of one rectangle lies in the other (either way round); two rectangles
// that cross without holding a corner of each other do not overlap.
bool IsOverlapping(const Corners& rect1, const Corners& rect2);

// Half of the rounding rule above, for other callers: round half to even.
int RoundHalfToEven(float value);

}  // namespace StickerGeometry

}  // namespace kyv
