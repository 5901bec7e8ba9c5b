/*
 * Turns a rectangle into four body-space corners and hands them to AppendPolygon, which restores
 * the winding when a mirroring transform reverses it.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace eng {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size_ == size) {
        return;
    }
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, std::vector<ColliderShape2D>& out) const {
    // A negative size acts like its positive: an x of -2 gives half.x 1.
    Vec2 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    Vec2 c = offset();
    std::vector<Vec2> corners{
        toBody.TransformPoint(Vec2{c.x - half.x, c.y - half.y}),
        toBody.TransformPoint(Vec2{c.x + half.x, c.y - half.y}),
        toBody.TransformPoint(Vec2{c.x + half.x, c.y + half.y}),
        toBody.TransformPoint(Vec2{c.x - half.x, c.y + half.y}),
    };
    AppendPolygon(corners, out);
}

}  // namespace eng
