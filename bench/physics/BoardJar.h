#pragma once

// The board's jar world on the engine's physics layer, as the jar benches build it: gravity
// -30 units/s², friction 0.5, bounciness 0.05, linear damping 0.2, angular damping 0.5,
// steps of 0.02 s with 8 velocity and 3 position iterations, a jar 10 units wide, a drop
// every 0.1 s with a downward impulse of 10.

#include <chrono>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace bench::jar {

constexpr float kStep = 0.02f;
constexpr float kGravity = -30.0f;
constexpr float kFriction = 0.5f;
constexpr float kBounciness = 0.05f;
constexpr float kLinearDamping = 0.2f;
constexpr float kAngularDamping = 0.5f;
constexpr float kDropImpulse = -10.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kJarWidth = 10.0f;
constexpr int kStepsBetweenDrops = 5;

struct Timer {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double ElapsedMs() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }
};

// The scene's physics world with the jar's gravity and iterations.
inline eng::PhysicsWorld2D& AddWorld(eng::Scene& scene) {
    auto& world = scene.AddSystem<eng::PhysicsWorld2D>(eng::Vec2{0.0f, kGravity});
    world.SetIterations(kVelocityIterations, kPositionIterations);
    return world;
}

// A wall (or, kinematic, a floor that the board moves) of the jar.
inline void AddWall(eng::Scene& scene, eng::Vec2 at, eng::Vec2 size, bool kinematic) {
    eng::GameObject& o = scene.CreateGameObject(kinematic ? "floor" : "wall");
    o.transform().SetPosition({at.x, at.y, 0.0f});
    if (kinematic) {
        o.AddComponent<eng::Rigidbody2D>().SetBodyType(eng::RigidbodyType2D::Kinematic);
    }
    auto& box = o.AddComponent<eng::BoxCollider2D>();
    box.SetSize(size);
    box.SetFriction(kFriction);
}

// The floor and the two side walls of a jar `height` units tall.
inline void AddJar(eng::Scene& scene, float height, bool kinematicFloor) {
    AddWall(scene, {0.0f, -0.5f}, {kJarWidth + 2.0f, 1.0f}, kinematicFloor);
    AddWall(scene, {-kJarWidth * 0.5f - 0.5f, height * 0.5f}, {1.0f, height}, false);
    AddWall(scene, {kJarWidth * 0.5f + 0.5f, height * 0.5f}, {1.0f, height}, false);
}

// A piece with the collider `path`, dropped at `at` with the drop's downward impulse.
inline eng::Rigidbody2D& DropPiece(eng::Scene& scene, const std::vector<eng::Vec2>& path,
                                   eng::Vec2 at, float angleDegrees) {
    eng::GameObject& o = scene.CreateGameObject("piece");
    o.transform().SetPosition({at.x, at.y, 0.0f});
    o.transform().SetRotationZ(angleDegrees);
    auto& body = o.AddComponent<eng::Rigidbody2D>();
    body.SetDrag(kLinearDamping);
    body.SetAngularDrag(kAngularDamping);
    auto& collider = o.AddComponent<eng::PolygonCollider2D>();
    collider.SetFriction(kFriction);
    collider.SetBounciness(kBounciness);
    collider.SetPoints(path);
    body.AddForce({0.0f, kDropImpulse}, eng::ForceMode2D::Impulse);
    return body;
}

}  // namespace bench::jar
