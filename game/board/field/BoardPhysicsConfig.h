#pragma once

#include "game/core/config/BaseConfig.h"

namespace eng {
class Collider2D;
class PhysicsWorld2D;
class Rigidbody2D;
}  // namespace eng

namespace kyv {

// The jar's physics: gravity for a board camera of size 12, and the body and surface values
// of a piece, chosen so pieces drop briskly, roll a little, hardly bounce and come to rest
// as a pile of stickers does.
class BoardPhysicsConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(BoardPhysicsConfig, "_KYV.BoardPhysicsConfig")

    // Units per second squared, downwards.
    float gravityY = -30.0f;
    float friction = 0.5f;
    float bounciness = 0.05f;
    float linearDamping = 0.2f;
    float angularDamping = 0.5f;
    float pieceMass = 1.0f;
    int velocityIterations = 8;
    int positionIterations = 3;

    void Read(const ConfigReader& reader) override;

    void ApplyToWorld(eng::PhysicsWorld2D& world) const;
    // A piece's body and collider (walls take the surface values too).
    void ApplyToBody(eng::Rigidbody2D& body) const;
    void ApplyToCollider(eng::Collider2D& collider) const;
};

}  // namespace kyv
