/*
 * Checks the world's spatial queries: circle and box overlaps, raycasts, rays from a camera, and
 * collider bounds. Each test places colliders in a fresh PhysicsScene and queries them without
 * stepping the simulation, so new objects, layers and scales must be visible to queries at once.
 * Results are narrowed by layer mask, by distance or by the world's trigger setting, and the tests
 * compare hits by their owning GameObject.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "PhysicsTestScene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace eng {
namespace {

using test::PhysicsScene;
using test::RegularPolygon;

// Compares owners by address, so a hit on any collider of the object counts.
bool Has(const std::vector<Collider2D*>& hits, const GameObject& o) {
    return std::any_of(hits.begin(), hits.end(),
                       [&](Collider2D* c) { return &c->gameObject() == &o; });
}

TEST(Queries, CircleOverlapReturnsEveryColliderTriggersIncluded) {
    PhysicsScene s;
    GameObject& sensor = s.StaticBox("sensor", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    GameObject& solid = s.DynamicPolygon("solid", {1.2f, 0.0f}, RegularPolygon(12, 0.5f));
    GameObject& far = s.DynamicBox("far", {5.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& other = s.StaticBox("other layer", {0.0f, 1.0f}, {1.0f, 1.0f});
    other.SetLayer(8);

    // The circle spans x from 0 to 1. It contains part of the sensor, overlaps the solid, whose
    // left corner is at 1.2 - 0.5 = 0.7, and just touches the other box at (0.5, 0.5), which
    // counts as a hit. The 12-gon consists of several shapes but must be reported once.
    std::vector<Collider2D*> hits = s.world.OverlapCircleAll({0.5f, 0.0f}, 0.5f);
    EXPECT_EQ(hits.size(), 3u) << "one hit per collider, even with several shapes";
    EXPECT_TRUE(Has(hits, sensor));
    EXPECT_TRUE(Has(hits, solid));
    EXPECT_TRUE(Has(hits, other));
    EXPECT_FALSE(Has(hits, far));

    hits = s.world.OverlapCircleAll({0.5f, 0.0f}, 0.5f, ~LayerMask::Bit(8));
    EXPECT_FALSE(Has(hits, other));
    s.world.SetQueriesHitTriggers(false);
    EXPECT_FALSE(Has(s.world.OverlapCircleAll({0.5f, 0.0f}, 0.5f), sensor));
    // The setting belongs to the world and stays in force until changed; the facade check below
    // needs the sensor back to count 3.
    s.world.SetQueriesHitTriggers(true);
    // The static facade reaches the same world.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.5f, 0.0f}, 0.5f).size(), 3u);
}

TEST(Queries, OverlapBoxFillsABoundedBuffer) {
    PhysicsScene s;
    for (int i = 0; i < 6; ++i) {
        s.StaticBox("cell", {static_cast<float>(i), 0.0f}, {0.8f, 0.8f});
    }
    std::array<Collider2D*, 4> buffer{};
    // All six cells lie in the box, but the result is capped at the buffer's size of 4 and is the
    // number written, not the number found.
    EXPECT_EQ(s.world.OverlapBoxNonAlloc({2.5f, 0.0f}, {10.0f, 0.1f}, 0.0f, buffer), 4);
    EXPECT_EQ(s.world.OverlapBoxAll({2.5f, 0.0f}, {10.0f, 0.1f}, 0.0f).size(), 6u);
    EXPECT_EQ(s.world.OverlapBoxAll({0.5f, 0.0f}, {0.1f, 0.1f}, 0.0f).size(), 0u)
        << "the gap between two cells";
    // A turned box reaches cells a flat one misses.
    EXPECT_EQ(s.world.OverlapBoxAll({0.5f, 1.0f}, {3.0f, 0.1f}, 0.0f).size(), 0u);
    // The angle is in degrees. Turned by 45, the box reaches down 1.5 * 0.707 = 1.06 from y = 1
    // and cuts through the first cell, whose top is at 0.4. Flat, it stays at 0.95 or higher.
    EXPECT_GE(s.world.OverlapBoxAll({0.5f, 1.0f}, {3.0f, 0.1f}, 45.0f).size(), 1u);
}

TEST(Queries, RaycastFindsTheNearestAndAllAlongTheRay) {
    PhysicsScene s;
    GameObject& near = s.StaticBox("near", {2.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& farther = s.StaticBox("far", {5.0f, 0.0f}, {1.0f, 1.0f});
    s.StaticBox("ignored", {3.5f, 0.0f}, {0.5f, 0.5f}).SetLayer(kIgnoreRaycastLayer);

    RaycastHit2D hit = s.world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), &near);
    // The near box is centred at 2 and 1 wide, so its face is at 1.5, and the normal points back
    // towards the ray's origin.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

    // The direction need not have unit length. Two hits are expected because the default mask
    // leaves out kIgnoreRaycastLayer; passing kAllLayers below brings the third box back.
    std::vector<RaycastHit2D> all = s.world.RaycastAll({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].gameObject(), &farther);
    EXPECT_FALSE(s.world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f));
    EXPECT_EQ(s.world.RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, kAllLayers).size(), 3u);

    // A ray that starts inside a collider hits it at once.
    RaycastHit2D inside = s.world.Raycast({2.0f, 0.0f}, {0.0f, 1.0f});
    EXPECT_EQ(inside.gameObject(), &near);
    EXPECT_FLOAT_EQ(inside.distance, 0.0f);
}

TEST(Queries, RayThroughAScreenPointFindsTheObjectUnderIt) {
    PhysicsScene s;
    GameObject& cameraObject = s.Object("camera", {0.0f, 0.0f});
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(5.0f);
    GameObject& ground = s.StaticBox("Ground", {1.0f, -2.0f}, {2.0f, 2.0f});
    // The name must be registered before NameToLayer and GetMask look it up. Layer names are
    // static state shared between tests, so they are reset at the end.
    LayerMask::SetLayerName(8, "Ground");
    ground.SetLayer(LayerMask::NameToLayer("Ground"));

    Vec3 screen = camera.WorldToScreenPoint({1.5f, -2.5f, 0.0f});
    RaycastHit2D hit =
        s.world.GetRayIntersection(camera.ScreenPointToRay(screen.xy()), PhysicsWorld2D::kInfinity,
                                   LayerMask::GetMask({"Ground"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject(), &ground);
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.point.y, -2.5f, 1e-3f);
    // Distance is measured along the 3D ray: the camera is at z = -10 and the collider's plane at
    // z = 0, which gives 10.
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    EXPECT_FALSE(s.world.GetRayIntersection(camera.ScreenPointToRay(screen.xy()),
                                            PhysicsWorld2D::kInfinity, LayerMask::Bit(0)));
    EXPECT_FALSE(s.world.GetRayIntersection(camera.ScreenPointToRay({1.0f, 1.0f})));
    LayerMask::ResetNames();
}

TEST(Queries, BoundsOfABoxAndACircle) {
    PhysicsScene s;
    GameObject& box = s.StaticBox("box", {1.0f, 2.0f}, {2.0f, 4.0f});
    box.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    Rect b = box.GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.x, -1.0f, 1e-4f);
    EXPECT_NEAR(b.width, 4.0f, 1e-4f);
    EXPECT_NEAR(b.height, 4.0f, 1e-4f);

    GameObject& ball = s.Object("ball", {0.0f, 0.0f});
    auto& circle = ball.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetOffset({1.0f, 0.0f});
    ball.transform().SetLocalScale({3.0f, 1.0f, 1.0f});
    Rect c = circle.bounds();
    // The offset is scaled per axis, 1 * 3 = 3, while the radius takes the larger scale, 0.5 * 3 =
    // 1.5, so the circle stays round and is 3 wide.
    EXPECT_NEAR(c.center().x, 3.0f, 1e-4f);
    EXPECT_NEAR(c.width, 3.0f, 1e-4f) << "the larger scale axis scales the radius";
}

}  // namespace
}  // namespace eng
