/*
 * Turns a sticker picture into one convex collider path, or reuses the path already computed for
 * that sticker. On a cache miss the points of the picture's physics shapes are pushed away from
 * its centre, wrapped in a hull, simplified and set on the collider, and the collider's points
 * then go into the cache. The geometry helpers are static and keep no state, so they can be used
 * on their own.
 */
#include "game/board/polygons/ItemPolygon.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/polygons/ItemPolygonCache.h"

namespace kyv {

// On a cache hit `newSprite` is dropped and the current picture stays as it was; only a miss
// replaces it.
void ItemPolygon::ReGeneratePolygon(const std::string& themeId, const std::string& itemId,
                                    std::shared_ptr<eng::Sprite> newSprite) {
    std::vector<eng::Vec2> cached;
    if (ItemPolygonCache::TryGetPolygon(themeId, itemId, cached)) {
        if (eng::PolygonCollider2D* poly = Collider()) {
            poly->SetPoints(std::move(cached));
        }
        return;
    }
    _sprite = std::move(newSprite);
    GenerateOuterPolygon();
    if (eng::PolygonCollider2D* poly = Collider()) {
        // The failed lookup above has opened the theme's entry, without which the cache would
        // ignore this outline.
        ItemPolygonCache::AddPolygon(themeId, itemId, poly->points());
    }
}

void ItemPolygon::GenerateOuterPolygon() {
    if (!_sprite) {
        eng::Log::Warning("[ItemPolygon] No Sprite assigned!");
        return;
    }
    eng::PolygonCollider2D* poly = Collider();
    eng::Vec3 c = _sprite->bounds().center;
    // The points are in local units, so the world padding is divided by the scale: at scale 0.5
    // the push is 0.3, which is 0.15 again once scaled.
    float push = Padding / transform().localScale().x;

    // The points of all shapes go into one list, so a picture made of separate parts still gets a
    // single hull.
    std::vector<eng::Vec2> points;
    std::vector<eng::Vec2> shape;
    for (int i = 0; i < _sprite->PhysicsShapeCount(); ++i) {
        _sprite->GetPhysicsShape(i, shape);
        for (eng::Vec2 p : shape) {
            eng::Vec3 delta{p.x - c.x, p.y - c.y, 0.0f - c.z};
            float length = delta.Length();
            eng::Vec2 d{};
            // A point on the centre has no direction to be pushed in; it stays where it is instead
            // of dividing by zero.
            if (length > 1e-5f) {
                d = {delta.x / length, delta.y / length};
            }
            points.push_back(p + d * push);
        }
    }
    // The hull's last point is the neighbour of its first, so the simplification first measures
    // distances from the edge that closes the outline.
    std::vector<eng::Vec2> outline = RamerDouglasPeucker(ConvexHull(points), SimplifyTolerance);
    if (poly != nullptr) {
        poly->SetPathCount(1);
        poly->SetPath(0, std::move(outline));
    }
}

void ItemPolygon::CopyPoligon(const std::vector<eng::Vec2>& points) {
    if (eng::PolygonCollider2D* poly = Collider()) {
        poly->SetPoints(points);
    }
}

// Looks the collider up on first use and again if the weak reference has gone empty. The result is
// null on an object without one, so callers check it.
eng::PolygonCollider2D* ItemPolygon::Collider() {
    if (!_poly) {
        _poly = gameObject().GetComponent<eng::PolygonCollider2D>();
    }
    return _poly.Get();
}

float ItemPolygon::Cross(eng::Vec2 O, eng::Vec2 A, eng::Vec2 B) {
    return (A.x - O.x) * (B.y - O.y) - (A.y - O.y) * (B.x - O.x);
}

std::vector<eng::Vec2> ItemPolygon::ConvexHull(const std::vector<eng::Vec2>& points) {
    if (points.size() <= 2) {
        return points;
    }
    std::vector<eng::Vec2> sorted = points;
    // The chains below need the points in order of x, then y.
    std::stable_sort(sorted.begin(), sorted.end(), [](eng::Vec2 a, eng::Vec2 b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    auto chain = [](auto begin, auto end) {
        std::vector<eng::Vec2> out;
        for (auto it = begin; it != end; ++it) {
            // A cross product of zero or less means a straight or clockwise turn, so the middle
            // point goes: for (0,0), (1,0), (2,0) it is 0 and (1,0) is dropped.
            while (out.size() >= 2 && Cross(out[out.size() - 2], out.back(), *it) <= 0.0f) {
                out.pop_back();
            }
            out.push_back(*it);
        }
        // Each chain ends on the point where the other begins; dropping it keeps the corner from
        // appearing twice.
        out.pop_back();
        return out;
    };
    std::vector<eng::Vec2> hull = chain(sorted.begin(), sorted.end());
    std::vector<eng::Vec2> upper = chain(sorted.rbegin(), sorted.rend());
    hull.insert(hull.end(), upper.begin(), upper.end());
    return hull;
}

std::vector<eng::Vec2> ItemPolygon::RamerDouglasPeucker(const std::vector<eng::Vec2>& points,
                                                        float epsilon) {
    if (epsilon <= 0.0f || points.size() < 3) {
        return points;
    }
    float farthest = 0.0f;
    std::size_t index = 0;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        float distance = PerpendicularDistance(points[i], points.front(), points.back());
        if (distance > farthest) {
            farthest = distance;
            index = i;
        }
    }
    // The farthest point ends one half and starts the other. With a tolerance of 0.07, (0,0),
    // (1,0.5), (2,0) splits at the middle and keeps all three, while a middle height of 0.05
    // leaves only the ends.
    if (farthest > epsilon) {
        std::vector<eng::Vec2> head(points.begin(), points.begin() + index + 1);
        std::vector<eng::Vec2> tail(points.begin() + index, points.end());
        std::vector<eng::Vec2> result = RamerDouglasPeucker(head, epsilon);
        // Removes the split point here because `rest` begins with it.
        result.pop_back();
        std::vector<eng::Vec2> rest = RamerDouglasPeucker(tail, epsilon);
        result.insert(result.end(), rest.begin(), rest.end());
        return result;
    }
    return {points.front(), points.back()};
}

float ItemPolygon::PerpendicularDistance(eng::Vec2 pt, eng::Vec2 lineStart, eng::Vec2 lineEnd) {
    eng::Vec2 a = lineStart;
    eng::Vec2 b = lineEnd;
    eng::Vec2 ab = b - a;
    // Nearly coinciding ends give no usable line direction and a divisor close to zero, so the
    // distance to the start is taken.
    if (ab.SqrLength() < 1e-10f) {
        return eng::Vec2::Distance(pt, a);
    }
    return std::fabs((a.y - pt.y) * (b.x - a.x) - (a.x - pt.x) * (b.y - a.y)) / ab.Length();
}

}  // namespace kyv
