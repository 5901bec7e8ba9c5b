/*
 * Checks that outlines are cut into convex pieces that together cover the same area, and that
 * unusable outlines give none. The central check, ExpectUnionEquals, compares pieces and outline
 * in two independent ways: by total area and by sampling a grid of points. It relies on two small
 * geometry helpers written here, so the expected answer does not come from the code under test.
 * The parameterised test feeds simple outlines through it in both winding directions, and the
 * remaining tests cover crossing, degenerate and straight-line input.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "tests/support/CaseNames.h"

namespace eng {
namespace {

using test::RegularPolygon;
using test::Star;

// Even-odd point-in-polygon test for any simple outline.
bool InsideOutline(const std::vector<Vec2>& poly, Vec2 p) {
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included. An empty
    // outline skips the loop.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[i];
        Vec2 b = poly[j];
        // The first condition holds for edges that cross the height of p, which also keeps b.y -
        // a.y from being zero in the division. Since one end counts as above and the other does
        // not, a corner shared by two edges is not counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

float DistanceToOutline(const std::vector<Vec2>& poly, Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[j];
        Vec2 ab = poly[i] - a;
        // Projects p onto the edge and clamps to its ends, so beyond an end the distance is to the
        // corner. Neighbouring points must differ, or the edge length divided by is zero.
        float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f);
        best = std::min(best, Vec2::Distance(p, a + ab * t));
    }
    return best;
}

// The pieces cover exactly the outline: same total area, and every sample point away from
// the border is inside a piece exactly when it is inside the outline.
void ExpectUnionEquals(const std::vector<std::vector<Vec2>>& pieces,
                       const std::vector<Vec2>& outline) {
    float area = 0.0f;
    for (const auto& piece : pieces) {
        // Eight corners is the most a Box2D polygon takes by default.
        EXPECT_LE(piece.size(), 8u);
        EXPECT_GE(piece.size(), 3u);
        EXPECT_TRUE(convex::IsConvex(piece));
        EXPECT_GT(convex::SignedArea(piece), 0.0f) << "pieces wind counter-clockwise";
        area += convex::SignedArea(piece);
    }
    // The outline may wind either way, so its area is taken without sign. The tolerance scales
    // with the size of the outline.
    float expected = std::fabs(convex::SignedArea(outline));
    // Overlapping pieces would pass the grid check below, which asks just whether some piece holds
    // a point; they show up here as too much area.
    EXPECT_NEAR(area, expected, 1e-3f * expected);

    Vec2 lo{1e9f, 1e9f};
    Vec2 hi{-1e9f, -1e9f};
    for (Vec2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    int mismatches = 0;
    constexpr int kGrid = 60;
    for (int ix = 0; ix <= kGrid; ++ix) {
        for (int iy = 0; iy <= kGrid; ++iy) {
            // Spans the bounding box with 61 by 61 samples, its edges included.
            Vec2 p{lo.x + (hi.x - lo.x) * static_cast<float>(ix) / kGrid,
                   lo.y + (hi.y - lo.y) * static_cast<float>(iy) / kGrid};
            // On the border, rounding could let the two containment tests disagree, so such points
            // are left out.
            if (DistanceToOutline(outline, p) < 1e-3f) {
                continue;
            }
            bool inPieces = false;
            for (const auto& piece : pieces) {
                // The small tolerance accepts points lying on a cut between two pieces, which
                // might otherwise belong to neither.
                inPieces = inPieces || convex::ConvexContains(piece, p, 1e-5f);
            }
            if (inPieces != InsideOutline(outline, p)) {
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

struct OutlineCase {
    std::string name;
    std::vector<Vec2> outline;
};

class DecomposeOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(DecomposeOutline, PiecesCoverExactlyTheOutline) {
    const OutlineCase& c = GetParam();
    convex::Decomposition result = convex::Decompose(c.outline);
    // These outlines do not cross themselves, so falling back to the hull would be wrong; for the
    // concave ones it would also fill the notches.
    EXPECT_FALSE(result.usedHull);
    ASSERT_FALSE(result.pieces.empty());
    ExpectUnionEquals(result.pieces, c.outline);

    // The same outline wound the other way gives the same cover.
    std::vector<Vec2> reversed(c.outline.rbegin(), c.outline.rend());
    ExpectUnionEquals(convex::Decompose(reversed).pieces, c.outline);
}

std::vector<Vec2> LShape() {
    // Area 5: a bar of 3 by 1 with a post of 1 by 2 on its left end. The one inward corner is at
    // (1, 1).
    return {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
}
std::vector<Vec2> UShape() {
    // A square of area 9 with a notch of 1 by 2 cut from the top, leaving 7. It has two inward
    // corners, (2, 1) and (1, 1).
    return {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
}
std::vector<Vec2> ConvexWithStraightPoints() {
    // A square whose sides carry extra points on the straight line.
    return {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}};
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, DecomposeOutline,
    ::testing::Values(OutlineCase{"Convex12", RegularPolygon(12, 1.0f)},
                      OutlineCase{"Convex40", RegularPolygon(40, 0.7f, {3, -2})},
                      OutlineCase{"Star12", Star(6, 1.0f, 0.45f)},
                      OutlineCase{"Star20", Star(10, 2.0f, 0.6f)}, OutlineCase{"LShape", LShape()},
                      OutlineCase{"UShape", UShape()},
                      OutlineCase{"StraightPoints", ConvexWithStraightPoints()}),
    eng::test::NameMember{});

TEST(ConvexDecomposition, TwelvePointConvexPathIsCutIntoPiecesOfAtMostEight) {
    std::vector<Vec2> path = RegularPolygon(12, 1.0f);
    convex::Decomposition result = convex::Decompose(path);
    // A cut between two corners gives both pieces those corners, so the counts add up to 12 + 2 =
    // 14. That fits into two pieces of at most eight, such as 8 and 6.
    EXPECT_EQ(result.pieces.size(), 2u);
    ExpectUnionEquals(result.pieces, convex::Hull(path));
}

TEST(ConvexDecomposition, DegeneratePathsHaveNoPieces) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::vector<Vec2>> paths{
        {},
        {{1, 1}},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}},                  // on one line
        {{0, 0}, {1, 0}, {1, 0}, {0, 0}},          // two distinct points
        {{0, 0}, {0.001f, 0}, {0, 0.001f}},        // closer than the weld distance
        {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}},  // one point many times
        {{0, 0}, {nan, 1}, {1, 0}},                // a point that is not a number
        {{0, 0}, {1e-5f, 1}, {0, 2}},              // a sliver without area
    };
    for (const auto& path : paths) {
        // Bad input must come back as an empty result. The sliver, for example, has an area of
        // just 2 * 0.00001 / 2 = 0.00001.
        EXPECT_TRUE(convex::Decompose(path).pieces.empty()) << "path of " << path.size();
    }
}

TEST(ConvexDecomposition, CrossingPathFallsBackToItsHull) {
    // The edges (0, 0) to (1, 1) and (1, 0) to (0, 1) cross in the middle. The two lobes wind in
    // opposite directions, so the signed area is 0, while the hull is the whole unit square.
    std::vector<Vec2> bowTie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    convex::Decomposition result = convex::Decompose(bowTie);
    EXPECT_TRUE(result.usedHull);
    ExpectUnionEquals(result.pieces, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

TEST(ConvexDecomposition, HullDropsPointsOnStraightEdges) {
    // Points on one line have no area, and what remains of them is the two ends.
    EXPECT_EQ(convex::Hull(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}).size(), 2u);
    std::vector<Vec2> hull = convex::Hull(ConvexWithStraightPoints());
    EXPECT_EQ(hull.size(), 4u);
    EXPECT_EQ(hull.front(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace eng
