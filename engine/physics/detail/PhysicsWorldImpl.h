#pragma once

// The Box2D side of a PhysicsWorld2D: the world with its contact tracker and pile freezer,
// shared by the world's source files. Internal to the physics sources.

#include <array>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/detail/Box2DBridge.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PileFreezer.h"

namespace eng {

struct PhysicsWorld2D::Impl {
    Impl(const std::array<LayerMaskBits, 32>& matrix, Vec2 gravity)
        : tracker(matrix), world(ToB2(gravity)), freezer(world, tracker) {
        world.SetContactListener(&tracker);
        world.SetContactFilter(&tracker);
        tracker.SetSolveObserver(&freezer);
    }
    ~Impl() { tracker.SetSolveObserver(nullptr); }
    // Declared before the world so that it outlives the world's last callbacks.
    ContactTracker tracker;
    b2World world;
    PileFreezer freezer;
};

}  // namespace eng
