/*
 * Checks how PolygonCollider2D turns outline paths into convex shapes. Each test gives a dynamic
 * object in its own PhysicsScene a path, then compares the result with the outline through shape
 * counts, summed areas or point probes. Degenerate, scaled, multiple and self-crossing paths are
 * covered too, along with the messages logged for a bad index or a crossing outline.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/ConvexDecomposition.h"

namespace eng {
namespace {

using test::PhysicsScene;
using test::RegularPolygon;
using test::Star;

// The areas are signed, so a piece wound the other way would lower the sum, and overlapping pieces
// would raise it. A match with the outline's area therefore covers both.
float TotalArea(const std::vector<ColliderShape2D>& shapes) {
    float area = 0.0f;
    for (const auto& s : shapes) {
        area += convex::SignedArea(s.points);
    }
    return area;
}

TEST(PolygonCollider, TwelvePointPathBecomesShapesWhoseUnionIsTheHull) {
    PhysicsScene s;
    std::vector<Vec2> path = RegularPolygon(12, 1.0f);
    GameObject& piece = s.DynamicPolygon("piece", {2.0f, 3.0f}, path);
    auto* poly = piece.GetComponent<PolygonCollider2D>();

    // A shape holds at most 8 points, and a cut along a diagonal repeats its two ends: 12 + 2 = 14
    // points fit in two shapes.
    EXPECT_EQ(poly->shapeCount(), 2);
    std::vector<ColliderShape2D> shapes = poly->WorldShapes();
    float hullArea = convex::SignedArea(convex::Hull(path));
    EXPECT_NEAR(TotalArea(shapes), hullArea, 1e-3f);
    for (const auto& shape : shapes) {
        EXPECT_EQ(shape.kind, ColliderShape2D::Kind::Polygon);
        EXPECT_LE(shape.points.size(), 8u);
    }
    // Inside near the rim in every direction, outside just beyond it.
    for (int i = 0; i < 36; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / 36.0f;
        Vec2 dir{std::cos(a), std::sin(a)};
        // The sides of this 12-gon come as near as cos(15 degrees) = 0.966 to its centre, so 0.9
        // is inside everywhere, while 1.05 is beyond even the corners.
        EXPECT_TRUE(poly->OverlapPoint(Vec2{2.0f, 3.0f} + dir * 0.9f)) << i;
        EXPECT_FALSE(poly->OverlapPoint(Vec2{2.0f, 3.0f} + dir * 1.05f)) << i;
    }
    Rect b = poly->bounds();
    EXPECT_NEAR(b.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.width, 2.0f, 1e-4f);
}

TEST(PolygonCollider, ConcavePathKeepsItsNotches) {
    PhysicsScene s;
    std::vector<Vec2> star = Star(6, 1.0f, 0.4f);
    GameObject& piece = s.DynamicPolygon("star", {0.0f, 0.0f}, star);
    auto* poly = piece.GetComponent<PolygonCollider2D>();
    EXPECT_NEAR(TotalArea(poly->WorldShapes()), convex::SignedArea(star), 1e-3f);
    EXPECT_TRUE(poly->OverlapPoint({0.9f, 0.0f}));     // in a tip
    // About 0.64 from the centre, this is past the inner radius of 0.4 but within the hull, so
    // using the hull would fail here.
    EXPECT_FALSE(poly->OverlapPoint({0.55f, 0.32f}));  // in the notch between two tips
}

TEST(PolygonCollider, TooFewDistinctPointsGiveNoShapeAndNoCrash) {
    PhysicsScene s;
    GameObject& piece = s.DynamicPolygon("piece", {0.0f, 0.0f}, {});
    auto* poly = piece.GetComponent<PolygonCollider2D>();
    // None of these encloses an area: empty, one point, two points, three on a line, three equal.
    std::vector<std::vector<Vec2>> paths{
        {}, {{0, 0}}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{1, 1}, {1, 1}, {1, 1}}};
    for (const auto& path : paths) {
        poly->SetPoints(path);
        EXPECT_EQ(poly->shapeCount(), 0);
        s.Step(3);
    }
    EXPECT_FALSE(s.world.OverlapPoint({0.0f, 0.0f}));
    poly->SetPoints(RegularPolygon(5, 0.5f));
    EXPECT_EQ(poly->shapeCount(), 1);
}

TEST(PolygonCollider, ShapesFollowTheObjectScaleAndSeveralPathsAddUp) {
    PhysicsScene s;
    GameObject& piece = s.DynamicPolygon("piece", {0.0f, 0.0f}, RegularPolygon(6, 0.5f));
    auto* poly = piece.GetComponent<PolygonCollider2D>();
    float area = TotalArea(poly->WorldShapes());
    piece.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_NEAR(TotalArea(poly->WorldShapes()), 4.0f * area, 1e-3f);

    poly->SetPathCount(2);
    // Index 1 is valid only once the path count is 2. The centre at x = 3 is local, so it lands at
    // 6 in the world.
    poly->SetPath(1, RegularPolygon(4, 0.25f, {3.0f, 0.0f}));
    EXPECT_TRUE(poly->OverlapPoint({6.0f, 0.0f}));  // second path, scaled by 2
    EXPECT_EQ(poly->GetTotalPointCount(), 10);
}

TEST(PolygonCollider, PathIndexOutOfRangeIsRefusedWithAnError) {
    PhysicsScene s;
    GameObject& piece = s.DynamicPolygon("piece", {0.0f, 0.0f}, RegularPolygon(5, 0.5f));
    auto* poly = piece.GetComponent<PolygonCollider2D>();
    LogCapture log;
    poly->SetPath(3, RegularPolygon(3, 1.0f));
    EXPECT_TRUE(poly->GetPath(-1).empty());
    EXPECT_EQ(log.Count("PolygonCollider2D on piece: path index 3 is out of range (pathCount 1)"),
              1);
    EXPECT_EQ(log.Count("PolygonCollider2D on piece: path index -1 is out of range (pathCount 1)"),
              1);
    EXPECT_EQ(poly->shapeCount(), 1);
}

TEST(PolygonCollider, CrossingPathUsesItsHullWithAWarning) {
    PhysicsScene s;
    LogCapture log;
    // The first and third edges cross at (0.5, 0.5). The hull is the unit square, hence one shape.
    // The capture starts earlier because creating the object already logs the warning.
    GameObject& piece = s.DynamicPolygon("knot", {0.0f, 0.0f}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    EXPECT_EQ(piece.GetComponent<PolygonCollider2D>()->shapeCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "PolygonCollider2D on knot: path 0 crosses itself, its convex hull "
                             "is used"));
}

}  // namespace
}  // namespace eng
