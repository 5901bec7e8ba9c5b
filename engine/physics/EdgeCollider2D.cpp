/*
 * Turns a chain of local points into one edge shape per consecutive pair, placed in the owning
 * body's space, and asks for a rebuild whenever the points are replaced.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <cmath>

#include "engine/physics/ConvexDecomposition.h"

namespace eng {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(const Affine2D& toBody, std::vector<ColliderShape2D>& out) const {
    constexpr float kMinLengthSq = convex::kWeldDistance * convex::kWeldDistance;
    // Comparing `i + 1` with the size, rather than `i` with size minus one, keeps the unsigned
    // count from wrapping on an empty list.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        Vec2 a = toBody.TransformPoint(points_[i] + offset());
        Vec2 b = toBody.TransformPoint(points_[i + 1] + offset());
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
            !std::isfinite(b.y) || (b - a).SqrLength() < kMinLengthSq) {
            continue;  // Box2D cannot take a segment without length
        }
        ColliderShape2D shape;
        shape.kind = ColliderShape2D::Kind::Edge;
        shape.points = {a, b};
        out.push_back(std::move(shape));
    }
}

}  // namespace eng
