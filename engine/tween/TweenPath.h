#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

enum class PathType { Linear, CatmullRom };

// A path through points, walked at even speed: Evaluate(f) is the point a fraction f of the
// path's length from its start. Catmull-Rom paths pass through every point with a smooth
// curve; `resolution` samples per segment measure their length.
class TweenPath {
  public:
    TweenPath() = default;
    TweenPath(std::vector<Vec3> points, PathType type, int resolution = 10);

    Vec3 Evaluate(float fraction) const;
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    const std::vector<Vec3>& points() const { return points_; }

  private:
    Vec3 PointOnSegment(std::size_t segment, float u) const;
    Vec3 Control(std::ptrdiff_t index) const;

    std::vector<Vec3> points_;
    PathType type_ = PathType::CatmullRom;
    int resolution_ = 10;
    // Path length at each sample: segments * resolution + 1 entries.
    std::vector<float> cumulative_;
};

}  // namespace eng
