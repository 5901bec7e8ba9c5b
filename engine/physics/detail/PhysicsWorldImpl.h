#pragma once

// The Box2D side of a PhysicsWorld2D: the world with its contact tracker and the waking of
// sleeping neighbours, shared by the world's source files. Internal to the physics sources.

#include <array>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/detail/Box2DBridge.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/SleepingNeighbours.h"

namespace eng {

struct PhysicsWorld2D::Impl {
    Impl(const std::array<LayerMaskBits, 32>& matrix, Vec2 gravity)
        : tracker(matrix), world(ToB2(gravity)), sleeping(world, tracker) {
        world.SetContactListener(&tracker);
        world.SetContactFilter(&tracker);
    }
    // Declared before the world so that it outlives the world's last callbacks.
    ContactTracker tracker;
    b2World world;
    SleepingNeighbours sleeping;
    // Fixtures found by the world's box queries, kept between them.
    std::vector<b2Fixture*> found;
};

}  // namespace eng
