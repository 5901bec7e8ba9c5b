#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace kyv {

// Gives a piece's polygon collider the outline of its sticker picture: the picture's authored
// physics outline pushed slightly outward, wrapped in its convex hull and simplified, as one
// path. Outlines are shared per sticker through ItemPolygonCache.
class ItemPolygon : public eng::Component {
  public:
    // Outward push in world units (divided by the object's x scale).
    static constexpr float Padding = 0.15f;
    // Simplification tolerance in the picture's local units.
    static constexpr float SimplifyTolerance = 0.07f;

    void SetPolygonCollider(eng::PolygonCollider2D* poly) { _poly = poly; }
    void SetSprite(std::shared_ptr<eng::Sprite> sprite) { _sprite = std::move(sprite); }
    const std::shared_ptr<eng::Sprite>& sprite() const { return _sprite; }

    // The cached outline of the sticker when there is one; otherwise computes it from
    // `newSprite` and caches the collider's resulting points.
    void ReGeneratePolygon(const std::string& themeId, const std::string& itemId,
                           std::shared_ptr<eng::Sprite> newSprite);
    // Computes the outline of the current picture and sets it as the collider's only path.
    void GenerateOuterPolygon();
    // Sets the collider's points to a copy of `points`.
    void CopyPoligon(const std::vector<eng::Vec2>& points);

    // Monotone-chain hull, counter-clockwise from the lowest x (then lowest y); points on a
    // straight edge are dropped. At most two points come back as given.
    static std::vector<eng::Vec2> ConvexHull(const std::vector<eng::Vec2>& points);
    // Simplifies an open chain; its first and last points always stay.
    static std::vector<eng::Vec2> RamerDouglasPeucker(const std::vector<eng::Vec2>& points,
                                                      float epsilon);
    static float PerpendicularDistance(eng::Vec2 pt, eng::Vec2 lineStart, eng::Vec2 lineEnd);
    // The z component of (A − O) × (B − O).
    static float Cross(eng::Vec2 O, eng::Vec2 A, eng::Vec2 B);

  private:
    eng::PolygonCollider2D* Collider();

    eng::WeakRef<eng::PolygonCollider2D> _poly;
    std::shared_ptr<eng::Sprite> _sprite;
};

}  // namespace kyv
