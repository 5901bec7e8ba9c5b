#pragma once

// Conversions between the engine's types and Box2D's, for the physics sources only: no
// header that game code includes exposes Box2D.

#include <box2d/box2d.h>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}
inline Rigidbody2D* RigidbodyOf(const b2Body* body) {
    // Box2D gives user data only through a non-const body.
    return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

}  // namespace eng
