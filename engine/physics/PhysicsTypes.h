#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// How a body moves: dynamic bodies fall and collide, kinematic bodies move only by their
// velocity or MovePosition and push dynamic ones, static bodies never move on their own.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: applied over the step (newtons); Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

// One bit per layer (0..31).
using LayerMaskBits = std::uint32_t;
inline constexpr LayerMaskBits kAllLayers = 0xFFFFFFFFu;
inline constexpr int kIgnoreRaycastLayer = 2;
// Every layer but "Ignore Raycast": the default of ray casts and overlap queries.
inline constexpr LayerMaskBits kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// The result of a ray cast: empty (no collider) when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point{};
    Vec2 normal{};
    // Distance from the ray's origin; for a ray through a screen point, the depth from the
    // camera along the view direction.
    float distance = 0.0f;
    // Fraction of the cast length at the hit.
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Transform* transform() const;
};

// One point where two colliders touch, in world units.
struct ContactPoint2D {
    Vec2 point{};
    // Points from the other collider towards this one: the direction this object is pushed.
    Vec2 normal{};
    float separation = 0.0f;
};

// What a collision handler is told about the object it collided with.
struct Collision2D {
    // The other object's collider and body, and this object's own collider.
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* otherCollider = nullptr;
    // The other body's velocity minus this one's, at the moment of contact.
    Vec2 relativeVelocity{};
    // Contact points at the moment of the event (empty for exits).
    std::vector<ContactPoint2D> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
};

// A collider's geometry as Box2D holds it, in world units (debug drawing, tests).
struct ColliderShape2D {
    enum class Kind { Polygon, Circle, Edge };
    Kind kind = Kind::Polygon;
    // Polygon: convex, counter-clockwise, at most 8 points. Edge: its two end points.
    std::vector<Vec2> points;
    // Circle only.
    Vec2 center{};
    float radius = 0.0f;
};

}  // namespace eng
