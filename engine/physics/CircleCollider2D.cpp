/*
 * Turns the radius and offset into one circle in body space, or none when the scaled radius is
 * unusable.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kMinRadius = 1e-4f;
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius_ == radius) {
        return;
    }
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(const Affine2D& toBody,
                                   std::vector<ColliderShape2D>& out) const {
    float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
    float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
    // The shape stays round under uneven scale: radius 0.5 with axis scales 2 and 3 becomes 1.5.
    float r = std::fabs(radius_) * std::max(sx, sy);
    // The negated comparison also rejects NaN, which r < kMinRadius would let through.
    if (!(r >= kMinRadius) || !std::isfinite(r)) {
        return;
    }
    ColliderShape2D shape;
    shape.kind = ColliderShape2D::Kind::Circle;
    shape.center = toBody.TransformPoint(offset());
    shape.radius = r;
    out.push_back(std::move(shape));
}

}  // namespace eng
