/*
 * Reads the board's physics values from configuration and copies them to the world, to bodies and
 * to colliders. The copies are made only when an Apply method is called, so a value changed later
 * has no effect until it is applied again.
 */
#include "game/board/field/BoardPhysicsConfig.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/config/ConfigReader.h"

namespace kyv {

void BoardPhysicsConfig::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.Read("gravityY", gravityY);
    reader.Read("friction", friction);
    reader.Read("bounciness", bounciness);
    reader.Read("linearDamping", linearDamping);
    reader.Read("angularDamping", angularDamping);
    reader.Read("pieceMass", pieceMass);
    reader.Read("velocityIterations", velocityIterations);
    reader.Read("positionIterations", positionIterations);
}

void BoardPhysicsConfig::ApplyToWorld(eng::PhysicsWorld2D& world) const {
    // Gravity has no sideways part; gravityY carries its own sign, so a negative value pulls down.
    world.SetGravity({0.0f, gravityY});
    world.SetIterations(velocityIterations, positionIterations);
}

void BoardPhysicsConfig::ApplyToBody(eng::Rigidbody2D& body) const {
    body.SetMass(pieceMass);
    body.SetDrag(linearDamping);
    body.SetAngularDrag(angularDamping);
}

void BoardPhysicsConfig::ApplyToCollider(eng::Collider2D& collider) const {
    collider.SetFriction(friction);
    collider.SetBounciness(bounciness);
}

}  // namespace kyv
