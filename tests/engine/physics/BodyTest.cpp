/*
 * Tests how rigidbodies fall, rest, sleep and exchange poses with their transforms, using small
 * scenes stepped by hand. Most tests build a PhysicsScene, create bodies through its helpers, step
 * the world with a fixed time step and then compare transform and body readings. Expected values
 * follow from the geometry, so changing a size or start height means working out the bounds again.
 * The last test goes without the PhysicsScene helper, because it needs bodies that exist before
 * the world does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "PhysicsTestScene.h"

namespace eng {
namespace {

using test::PhysicsScene;
using test::RegularPolygon;

// A U-shaped jar of edges: floor at y = 0 from x = -3 to 3, walls up to y = 8.
GameObject& Jar(PhysicsScene& s) {
    // The jar sits at the origin, so its collider points can be read as world coordinates. It gets
    // no Rigidbody2D and therefore stays put.
    GameObject& jar = s.Object("jar", {0.0f, 0.0f});
    jar.AddComponent<EdgeCollider2D>().SetPoints({{-3, 8}, {-3, 0}, {3, 0}, {3, 8}});
    return jar;
}

// The fixed seed makes a run repeatable. Centres stay within 2.3 of the middle and radii below
// 0.7, so a corner reaches at most 3.0, the inside of the jar's walls. Pieces start 0.5 apart in
// height, the thirtieth at 1 + 0.5 * 29 = 15.5, above the wall tops, and drop in from there.
std::vector<Rigidbody2D*> DropPieces(PhysicsScene& s, int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(-2.3f, 2.3f);
    std::uniform_real_distribution<float> size(0.3f, 0.7f);
    std::uniform_int_distribution<int> corners(5, 12);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < count; ++i) {
        GameObject& piece = s.DynamicPolygon("piece", {x(rng), 1.0f + 0.5f * static_cast<float>(i)},
                                             RegularPolygon(corners(rng), size(rng)));
        bodies.push_back(piece.GetComponent<Rigidbody2D>());
    }
    return bodies;
}

TEST(Rigidbody, PiecesDroppedIntoAJarComeToRestInsideAndSleep) {
    PhysicsScene s;
    Jar(s);
    std::vector<Rigidbody2D*> bodies = DropPieces(s, 30, 7);
    int steps = 0;
    // The step limit ends the loop if the pile keeps moving; 1000 steps of 0.02 are 20 simulated
    // seconds.
    while (s.world.awakeBodyCount() > 0 && steps < 1000) {
        s.Step(1);
        ++steps;
    }
    EXPECT_LT(steps, 1000) << "the pile never fell asleep";
    for (Rigidbody2D* body : bodies) {
        Vec3 p = body->transform().position();
        EXPECT_GT(p.x, -3.0f);
        EXPECT_LT(p.x, 3.0f);
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 8.0f);
        // The loop ends on the world's awake count, so this checks that each body's own flag
        // agrees with it.
        EXPECT_TRUE(body->IsSleeping());
        // The transform holds the body's pose.
        EXPECT_NEAR(body->position().x, p.x, 1e-5f);
        EXPECT_NEAR(body->rotation(), body->transform().eulerAngles().z, 1e-3f);
    }
}

TEST(Rigidbody, KinematicFloorMovedUpPushesThePile) {
    PhysicsScene s;
    // Walls one unit wide at x = -2.5 and 2.5 have their inner faces at -2 and 2, which the floor
    // of width 4 fills exactly, leaving no gap for a box to drop through.
    s.StaticBox("left", {-2.5f, 5.0f}, {1.0f, 12.0f});
    s.StaticBox("right", {2.5f, 5.0f}, {1.0f, 12.0f});
    GameObject& floor = s.DynamicBox("floor", {0.0f, -0.5f}, {4.0f, 1.0f});
    auto* floorBody = floor.GetComponent<Rigidbody2D>();
    // The helper makes a dynamic body. As a kinematic one the floor ignores gravity and the weight
    // of the pile, and moves by MovePosition.
    floorBody->SetBodyType(RigidbodyType2D::Kinematic);
    std::vector<Rigidbody2D*> pile;
    // Two rows of four: i % 4 picks the column and i / 4 the row. Box 5 lands in column 1, row 1,
    // at (-0.4, 1.5). Columns are 0.6 apart for boxes 0.5 wide, so none overlap at the start.
    for (int i = 0; i < 8; ++i) {
        pile.push_back(s.DynamicBox("box",
                                    {-1.0f + 0.6f * static_cast<float>(i % 4),
                                     0.5f + static_cast<float>(i / 4)},
                                    {0.5f, 0.5f})
                           .GetComponent<Rigidbody2D>());
    }
    // Three simulated seconds let the boxes settle, so the heights taken next are resting heights.
    s.Step(150);
    std::vector<float> before;
    for (Rigidbody2D* body : pile) {
        before.push_back(body->position().y);
    }
    // Raise the floor by 2 units over one second, one MovePosition per step.
    for (int i = 1; i <= 50; ++i) {
        // The target is computed from i rather than added up, so rounding does not build up: i =
        // 25 gives 0.5 and i = 50 gives 1.5. Each step raises the floor by 0.04.
        floorBody->MovePosition({0.0f, -0.5f + 2.0f * static_cast<float>(i) / 50.0f});
        s.Step(1);
    }
    EXPECT_NEAR(floor.transform().position().y, 1.5f, 1e-3f);
    EXPECT_NEAR(floorBody->velocity().y, 0.0f, 1e-5f) << "the move leaves no velocity behind";
    // Boxes may still be moving when the floor stops, so they get time to settle before their rise
    // is compared with the floor's 2 units.
    s.Step(30);
    for (std::size_t i = 0; i < pile.size(); ++i) {
        EXPECT_NEAR(pile[i]->position().y - before[i], 2.0f, 0.15f) << "box " << i;
    }
}

TEST(Rigidbody, MovingTheTransformTeleportsTheBodyAndTheBodyMovesTheTransform) {
    PhysicsScene s;
    GameObject& box = s.DynamicBox("box", {0.0f, 10.0f}, {1.0f, 1.0f});
    auto* body = box.GetComponent<Rigidbody2D>();
    s.Step(10);
    EXPECT_LT(box.transform().position().y, 10.0f);

    box.transform().SetPosition({5.0f, 20.0f, 0.0f});
    box.transform().SetRotationZ(30.0f);
    // Asked before the next step, so the query has to see the new transform without a simulation
    // in between.
    EXPECT_TRUE(s.world.OverlapPoint({5.0f, 20.0f}) == box.GetComponent<Collider2D>());
    s.Step(1);
    EXPECT_NEAR(box.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(box.transform().eulerAngles().z, 30.0f, 1e-3f);
    EXPECT_LT(box.transform().position().y, 20.0f);
    // The box may still carry speed from its first ten steps. A drop under 0.1 in one step of 0.02
    // means a speed below 5 units per second, which tells a short fall from a wrong teleport.
    EXPECT_GT(box.transform().position().y, 19.9f);

    // A collider on a child moves with the parent's body.
    GameObject& child = s.scene.CreateGameObject("child", &box.transform());
    child.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto& circle = child.AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle.attachedRigidbody(), body);
    // Speed and gravity are cleared and the pose set to the origin without rotation, so the
    // child's local offset (2, 0) is also its world position. With the 30 degrees left in, its
    // centre would be near (1.73, 1).
    body->SetVelocity({0.0f, 0.0f});
    body->SetGravityScale(0.0f);
    body->SetPosition({0.0f, 0.0f});
    body->SetRotation(0.0f);
    EXPECT_TRUE(s.world.OverlapPoint({2.0f, 0.0f}) == &circle);
}

TEST(Rigidbody, KinematicSwitchingStopsAndRestartsTheFall) {
    PhysicsScene s;
    GameObject& box = s.DynamicBox("box", {0.0f, 10.0f}, {1.0f, 1.0f});
    auto* body = box.GetComponent<Rigidbody2D>();
    body->SetIsKinematic(true);
    s.Step(20);
    EXPECT_FLOAT_EQ(box.transform().position().y, 10.0f);
    body->SetIsKinematic(false);
    s.Step(20);
    // Twenty steps are 0.4 seconds. Falling from rest, the box drops more than 0.5 in that time
    // under any gravity above 6.25.
    EXPECT_LT(box.transform().position().y, 9.5f);
    EXPECT_FALSE(body->isKinematic());
}

TEST(Rigidbody, ImpulsesChangeVelocityByTheSetMassWhateverTheShape) {
    PhysicsScene s;
    // Without gravity the impulse is the one thing that changes velocity, and the result can be
    // read without a step.
    s.world.SetGravity({0.0f, 0.0f});
    GameObject& big = s.DynamicBox("big", {0.0f, 0.0f}, {3.0f, 3.0f});
    GameObject& small = s.DynamicPolygon("small", {10.0f, 0.0f}, RegularPolygon(12, 0.2f));
    // The shapes differ widely in area, 9 against roughly 0.12, yet both bodies report mass 1, so
    // an impulse of 10 gives each a speed of 10.
    for (GameObject* o : {&big, &small}) {
        auto* body = o->GetComponent<Rigidbody2D>();
        EXPECT_FLOAT_EQ(body->mass(), 1.0f);
        body->AddForce({0.0f, -10.0f}, ForceMode2D::Impulse);
        EXPECT_NEAR(body->velocity().y, -10.0f, 1e-4f) << o->name();
    }
    auto* heavy = big.GetComponent<Rigidbody2D>();
    // The loop left a velocity on this body; it is cleared so that the result is impulse over mass
    // alone, 8 / 4 = 2.
    heavy->SetVelocity({});
    heavy->SetMass(4.0f);
    heavy->AddForce({8.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(heavy->velocity().x, 2.0f, 1e-4f);
}

TEST(Rigidbody, SleepAndWakeUp) {
    PhysicsScene s;
    s.StaticBox("ground", {0.0f, -0.5f}, {10.0f, 1.0f});
    // The ground's top is at y = 0 and the box's underside too, so the box starts in its resting
    // place and has no fall to finish before it can sleep.
    GameObject& box = s.DynamicBox("box", {0.0f, 0.5f}, {1.0f, 1.0f});
    auto* body = box.GetComponent<Rigidbody2D>();
    EXPECT_TRUE(body->IsAwake());
    s.Step(60);
    EXPECT_TRUE(body->IsSleeping()) << "a box at rest falls asleep";
    body->WakeUp();
    EXPECT_TRUE(body->IsAwake());
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    // Moving the ground away wakes what rests on it.
    float resting = box.transform().position().y;
    // The ground's top drops to -4.5, well clear of the box, so one step is enough to show it
    // awake and falling.
    s.scene.Find("ground")->transform().SetPosition({0.0f, -5.0f, 0.0f});
    s.Step(1);
    EXPECT_TRUE(body->IsAwake());
    EXPECT_LT(box.transform().position().y, resting);
}

TEST(Rigidbody, RemovingTheBodyLeavesItsCollidersStaticAndPooledObjectsRestartAtRest) {
    PhysicsScene s;
    GameObject& box = s.DynamicBox("box", {0.0f, 5.0f}, {1.0f, 1.0f});
    auto* body = box.GetComponent<Rigidbody2D>();
    auto* collider = box.GetComponent<BoxCollider2D>();
    s.Step(10);
    // Deactivating takes the body and the collider out of the world, but the components live on,
    // so the pointers taken above are used again after reactivation.
    box.SetActive(false);
    EXPECT_EQ(s.world.bodyCount(), 0);
    EXPECT_EQ(s.world.colliderCount(), 0);
    box.SetActive(true);
    // The box was falling when it was switched off; that speed must not survive the pause.
    EXPECT_EQ(body->velocity(), (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(collider->attachedRigidbody(), body);

    // Destroy is deferred, and FlushDestroyed carries it out. From then on body points to a
    // destroyed component and must not be used.
    s.scene.Destroy(*body);
    s.scene.FlushDestroyed();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    float y = box.transform().position().y;
    s.Step(10);
    EXPECT_FLOAT_EQ(box.transform().position().y, y);
    // The collider outlives the body and is still found by queries, now as a static one that does
    // not fall.
    EXPECT_EQ(s.world.OverlapPoint(box.transform().position().xy()), collider);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(PhysicsWorld, BodiesAndCollidersMadeBeforeTheWorldAreTakenOver) {
    Application app;
    Scene& scene = app.scene();
    GameObject& ground = scene.CreateGameObject("ground");
    ground.AddComponent<BoxCollider2D>().SetSize({10.0f, 1.0f});
    GameObject& box = scene.CreateGameObject("box");
    box.transform().SetPosition({0.0f, 3.0f, 0.0f});
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>();
    GameObject& off = scene.CreateGameObject("off");
    off.AddComponent<BoxCollider2D>().SetEnabled(false);

    // The world is added last, so it has to pick up what the scene already holds: one body and the
    // two enabled colliders.
    auto& world = scene.AddSystem<PhysicsWorld2D>();
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(world.colliderCount(), 2) << "a disabled collider stays out";
    for (int i = 0; i < 100; ++i) {
        world.Simulate(0.02f);
    }
    // The ground is one unit high around y = 0, so its top is at 0.5. A box resting with its
    // centre at 1.0 reaches 0.5 below it, half the default collider size.
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.05f) << "rests on the ground";
}

}  // namespace
}  // namespace eng
