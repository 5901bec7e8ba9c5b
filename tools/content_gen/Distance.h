#pragma once

#include <vector>

namespace content_gen {

// Exact Euclidean distance (in pixels) from every pixel centre to the nearest pixel whose
// flag is set; 0 on set pixels. Row-major, `width` × `height`.
std::vector<float> DistanceToSet(const std::vector<bool>& set, int width, int height);

}  // namespace content_gen
