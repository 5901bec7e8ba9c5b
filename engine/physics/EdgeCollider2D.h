#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// An open chain of two-sided line segments through `points` (local space). Fewer than two
// points make no segment.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    int edgeCount() const { return points_.size() < 2 ? 0 : static_cast<int>(points_.size()) - 1; }

  protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape2D>& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace eng
