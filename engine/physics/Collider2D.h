#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Affine2D.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld2D;
class Rigidbody2D;

// The base of every 2D collider. A collider belongs to the nearest enabled Rigidbody2D on
// its object or an ancestor; without one it is static (it still follows its transform when
// moved). Its shape is given in the object's local space, so the transform's scale applies.
// Colliders on objects whose layers the world's collision matrix separates do not touch.
// Each collider has its own enable switch; a disabled collider has no shapes at all.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // A trigger (sensor) reports overlaps but pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Shifts the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Material: density is used only by bodies that take their mass from their shapes.
    float density() const { return density_; }
    void SetDensity(float density);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, or nullptr when static.
    Rigidbody2D* attachedRigidbody() const;
    // World-space bounding rectangle of the shapes (a zero rectangle at the object's position
    // when there are none).
    Rect bounds() const;
    // True when the world point lies inside one of the shapes.
    bool OverlapPoint(Vec2 worldPoint) const;
    // Number of Box2D shapes the collider is made of now (after any pending rebuild).
    int shapeCount() const;
    // The shapes in world units.
    std::vector<ColliderShape2D> WorldShapes() const;

  protected:
    Collider2D() = default;

    // Appends the collider's shapes, mapped by `toBody` from the object's local space into
    // the body's space. Polygons may have any number of points (AppendPolygon cuts them).
    virtual void BuildShapes(const Affine2D& toBody, std::vector<ColliderShape2D>& out) const = 0;
    // Convex pieces of a closed outline (already in body space) appended as polygons.
    // Returns false when the outline crossed itself and its hull was used.
    static bool AppendPolygon(const std::vector<Vec2>& bodyPoints,
                              std::vector<ColliderShape2D>& out);
    // Call after the shape's parameters changed: the world rebuilds it before its next step
    // or query.
    void MarkShapeDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld2D;
    friend class ContactTracker;

    PhysicsWorld2D* world_ = nullptr;
    // Where the shapes live: the attached body's, or the collider's own static body.
    b2Body* body_ = nullptr;
    b2Body* ownStaticBody_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    // Map from the object's local space into the body's space, as last built.
    Affine2D toBody_{};
    unsigned syncedVersion_ = 0;
    int syncedLayer_ = 0;
    bool dirty_ = true;
    bool registered_ = false;
    std::size_t registryIndex_ = 0;
    // Marks this collider as already reported by the running query.
    std::uint64_t queryStamp_ = 0;

    bool isTrigger_ = false;
    Vec2 offset_{};
    float density_ = 1.0f;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
};

}  // namespace eng
