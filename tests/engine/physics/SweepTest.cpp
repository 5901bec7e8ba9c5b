#include <gtest/gtest.h>

#include <string>

#include "PhysicsTestScene.h"

namespace eng {
namespace {

using test::PhysicsScene;

constexpr float kStep = 0.02f;
// The wall's near face (x) in every setup below.
constexpr float kWallX = 3.0f;

enum class Wall { ThinBox, Edge };

void AddWall(PhysicsScene& s, Wall wall) {
    if (wall == Wall::ThinBox) {
        s.StaticBox("wall", {kWallX + 0.025f, 0.0f}, {0.05f, 6.0f});
    } else {
        s.Object("wall", {0.0f, 0.0f})
            .AddComponent<EdgeCollider2D>()
            .SetPoints({{kWallX, -3.0f}, {kWallX, 3.0f}});
    }
}

// Bodies far faster than their own size per step, thrown at thin walls: each is stopped on
// the near side, and the steps where it closes in on the wall are swept.
TEST(Sweeps, AFastBodyNeverPassesThroughAThinWall) {
    struct Shot {
        std::string name;
        Vec2 size;
        float speed;  // units per second, towards the wall
        float spin;   // degrees per second
        Wall wall;
    };
    const Shot shots[] = {
        {"small box into a thin box", {0.2f, 0.2f}, 50.0f, 0.0f, Wall::ThinBox},
        {"small box into an edge", {0.2f, 0.2f}, 150.0f, 0.0f, Wall::Edge},
        {"thin slab turning fast", {0.1f, 1.0f}, 80.0f, 720.0f, Wall::ThinBox},
        {"tiny box into an edge", {0.1f, 0.1f}, 30.0f, 0.0f, Wall::Edge},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        PhysicsScene s;
        s.world.SetGravity({0.0f, 0.0f});
        AddWall(s, shot.wall);
        auto* body = s.DynamicBox("shot", {0.0f, 0.0f}, shot.size).GetComponent<Rigidbody2D>();
        body->SetVelocity({shot.speed, 0.0f});
        body->SetAngularVelocity(shot.spin);
        bool swept = false;
        for (int step = 0; step < 60; ++step) {
            s.Step(1, kStep);
            swept = swept || s.world.sweptLastStep();
            ASSERT_LT(body->position().x, kWallX) << "passed the wall at step " << step;
        }
        EXPECT_TRUE(swept);
    }
}

// A thin kinematic paddle swung fast through a resting box pushes it ahead.
TEST(Sweeps, AFastKinematicPaddleCarriesWhatItMeetsAhead) {
    PhysicsScene s;
    s.world.SetGravity({0.0f, 0.0f});
    auto* box = s.DynamicBox("box", {0.0f, 0.0f}, {0.2f, 0.2f}).GetComponent<Rigidbody2D>();
    s.Step(1, kStep);
    GameObject& paddle = s.DynamicBox("paddle", {-3.0f, 0.0f}, {0.05f, 2.0f});
    auto* body = paddle.GetComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetVelocity({60.0f, 0.0f});
    s.Step(10, kStep);
    EXPECT_GT(box->position().x, body->position().x) << "the paddle passed through the box";
}

// Slow bodies next to walls, and fast ones with nothing near their path, are not swept.
TEST(Sweeps, BodiesThatCannotTunnelAreNotSwept) {
    PhysicsScene s;
    s.world.SetGravity({0.0f, 0.0f});
    AddWall(s, Wall::ThinBox);
    auto* slow =
        s.DynamicBox("slow", {kWallX - 1.0f, 0.0f}, {0.4f, 0.4f}).GetComponent<Rigidbody2D>();
    slow->SetVelocity({2.0f, 0.0f});
    // Far from the wall, moving away from everything.
    auto* fast = s.DynamicBox("fast", {-20.0f, 0.0f}, {0.2f, 0.2f}).GetComponent<Rigidbody2D>();
    fast->SetVelocity({0.0f, 80.0f});
    for (int step = 0; step < 60; ++step) {
        s.Step(1, kStep);
        ASSERT_FALSE(s.world.sweptLastStep()) << "step " << step;
    }
    EXPECT_LT(slow->position().x, kWallX - 0.19f);
    EXPECT_GT(slow->position().x, kWallX - 0.3f) << "the slow box never reached the wall";
}

}  // namespace
}  // namespace eng
