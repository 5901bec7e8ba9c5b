/*
 * Provides the scene fixture and outline generators shared by the physics tests. PhysicsScene owns
 * an application, adds a physics world to its scene and offers helpers that create objects already
 * placed and fitted with colliders. Tests then advance the world with Step, which calls Simulate
 * directly and does not run an application frame.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/math/Vector.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng::test {

// A scene with a physics world and helpers to put bodies in it.
struct PhysicsScene {
    // The order of these members matters: they are initialised as declared, and both references
    // are obtained through app.
    Application app;
    Scene& scene;
    PhysicsWorld2D& world;

    PhysicsScene() : scene(app.scene()), world(scene.AddSystem<PhysicsWorld2D>()) {}

    GameObject& Object(const std::string& name, Vec2 position) {
        GameObject& o = scene.CreateGameObject(name);
        o.transform().SetPosition({position.x, position.y, 0.0f});
        return o;
    }
    // Without a Rigidbody2D the collider is static. Position is the centre of the box and size its
    // full extent, so height 1 at y = -0.5 puts the top at 0.
    GameObject& StaticBox(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
        GameObject& o = Object(name, position);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return o;
    }
    GameObject& DynamicBox(const std::string& name, Vec2 position, Vec2 size) {
        GameObject& o = Object(name, position);
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<BoxCollider2D>().SetSize(size);
        return o;
    }
    GameObject& DynamicPolygon(const std::string& name, Vec2 position, std::vector<Vec2> path) {
        GameObject& o = Object(name, position);
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<PolygonCollider2D>().SetPoints(std::move(path));
        return o;
    }
    // At the default step, 50 steps make one simulated second.
    void Step(int steps, float dt = 0.02f) {
        for (int i = 0; i < steps; ++i) {
            world.Simulate(dt);
        }
    }
};

// A regular polygon of `count` points on a circle.
inline std::vector<Vec2> RegularPolygon(int count, float radius, Vec2 center = {}) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        // Starts at angle 0 and runs counter-clockwise without repeating the first point: a count
        // of 4 gives 0, 90, 180 and 270 degrees.
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
    }
    return points;
}

// A star of `tips` outer points (2 * tips points in all): concave.
inline std::vector<Vec2> Star(int tips, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 2 * tips; ++i) {
        // Even points lie on the outer radius and odd ones on the inner, half a tip apart. Six
        // tips give 12 points, 30 degrees from one to the next.
        float r = i % 2 == 0 ? outer : inner;
        float a = kPi * static_cast<float>(i) / static_cast<float>(tips);
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

}  // namespace eng::test
