#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace eng {

// Traces the outer outline of every opaque region (alpha ≥ threshold) of a pixel rectangle
// of a texture. Points are in pixels from the rectangle's top-left corner (y down); each
// shape is closed (the last point joins the first) and simplified so that no dropped pixel
// corner lies farther than `tolerancePixels` from the kept outline. Holes are not traced.
std::vector<std::vector<Vec2>> TraceAlphaOutlines(const Texture& texture, Rect rect,
                                                  float alphaThreshold, float tolerancePixels);

// Ramer–Douglas–Peucker simplification of a closed outline.
std::vector<Vec2> SimplifyClosedOutline(const std::vector<Vec2>& points, float tolerance);

}  // namespace eng
