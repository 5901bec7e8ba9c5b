#pragma once

#include <string>

#include "engine/physics/Collider2D.h"

namespace eng {

// One or more closed outlines (paths) in the object's local space, of any number of points
// and either winding. Each path is cut into convex pieces for Box2D (so the union of the
// pieces is the outline); a concave path is triangulated and merged, a path that crosses
// itself falls back to its convex hull with a warning, and a path of fewer than 3 distinct
// points adds nothing.
class PolygonCollider2D : public Collider2D {
  public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Grows with empty paths or drops the last ones.
    void SetPathCount(int count);
    // A copy of the path; empty (with an error log) for an index out of range.
    std::vector<Vec2> GetPath(int index) const;
    // Sets a path; an index out of range is refused with an error log.
    void SetPath(int index, std::vector<Vec2> points);
    // Path 0 (empty when there are no paths). Setting it makes at least one path.
    std::vector<Vec2> points() const { return paths_.empty() ? std::vector<Vec2>{} : paths_[0]; }
    void SetPoints(std::vector<Vec2> points);
    int GetTotalPointCount() const;
    // Replaces the paths with one regular polygon of `sides` (3 or more) points on the
    // ellipse of radii `scale` around `offset`.
    void CreatePrimitive(int sides, Vec2 scale = {1.0f, 1.0f}, Vec2 offset = {0.0f, 0.0f});

  protected:
    void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape2D>& out) const override;

  private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace eng
