/*
 * Stores polygon outlines as lists of local points and turns them into convex shapes on request.
 * Changes to the outlines end in MarkShapeDirty, while a refused call returns before it and leaves
 * the paths as they were. BuildShapes reads the stored paths, moves each point into body space and
 * hands each path to AppendPolygon.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count becomes 0; cast straight to size_t it would ask for a huge vector.
    paths_.resize(static_cast<std::size_t>(std::max(0, count)));
    MarkShapeDirty();
}

std::vector<Vec2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) {
        Log::ErrorF("PolygonCollider2D on {}: path index {} is out of range (pathCount {})",
                    gameObject().name(), index, pathCount());
        return {};
    }
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0 || index >= pathCount()) {
        Log::ErrorF("PolygonCollider2D on {}: path index {} is out of range (pathCount {})",
                    gameObject().name(), index, pathCount());
        return;
    }
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    MarkShapeDirty();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    if (paths_.empty()) {
        paths_.emplace_back();
    }
    // Only path 0 is replaced; paths after it stay.
    paths_[0] = std::move(points);
    MarkShapeDirty();
}

int PolygonCollider2D::GetTotalPointCount() const {
    std::size_t total = 0;
    for (const auto& path : paths_) {
        total += path.size();
    }
    return static_cast<int>(total);
}

void PolygonCollider2D::CreatePrimitive(int sides, Vec2 scale, Vec2 offset) {
    if (sides < 3) {
        Log::ErrorF("PolygonCollider2D on {}: a primitive needs at least 3 sides, not {}",
                    gameObject().name(), sides);
        return;
    }
    std::vector<Vec2> path;
    for (int i = 0; i < sides; ++i) {
        // Point i sits i/sides of a full turn from the positive x axis: 4 sides with scale (1, 1)
        // and no offset give about (1, 0), (0, 1), (-1, 0), (0, -1).
        float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        path.push_back(
            {offset.x + std::cos(angle) * scale.x, offset.y + std::sin(angle) * scale.y});
    }
    paths_.assign(1, std::move(path));
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody,
                                    std::vector<ColliderShape2D>& out) const {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        std::vector<Vec2> bodyPoints;
        bodyPoints.reserve(paths_[i].size());
        for (Vec2 p : paths_[i]) {
            // The collider's offset is added in local space, so toBody applies to it too. It comes
            // on top of any offset CreatePrimitive put into the points.
            bodyPoints.push_back(toBody.TransformPoint(p + offset()));
        }
        if (!AppendPolygon(bodyPoints, out)) {
            Log::WarningF(
                "PolygonCollider2D on {}: path {} crosses itself, its convex hull is used",
                gameObject().name(), i);
        }
    }
}

}  // namespace eng
