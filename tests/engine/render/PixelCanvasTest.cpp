/*
 * Checks pictures painted in software, then the sprites made from such pictures. The canvas tests
 * paint shapes or text and read single pixels; for random polygons, DistanceToEdges and
 * InsideNonZero work out the expected coverage by brute force, independently of the canvas. The
 * sprite tests turn painted pixels into traced outlines and compare those, and the bounds and
 * texture coordinates of a sub-rectangle, with values worked out from the pivot and the pixels per
 * unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteOutline.h"
#include "engine/render/text/TextEngine.h"

namespace eng {
namespace {

TEST(PixelCanvas, ShapesFillInsideWithSmoothEdgesAndGradientsBlend) {
    PixelCanvas c(100, 100);
    // The fractional radius keeps the edge off the pixel grid: the centre of pixel (70, 50) is
    // about 20.5 away, only 0.2 outside the circle, so that pixel is partly covered.
    c.FillCircle({50, 50}, 20.3f, Paint::Solid({1, 0, 0, 1}));
    EXPECT_NEAR(c.GetPixel(50, 50).r, 1.0f, 1e-3f);
    EXPECT_NEAR(c.GetPixel(50, 50).a, 1.0f, 1e-3f);
    EXPECT_EQ(c.GetPixel(80, 50).a, 0.0f);
    // A pixel straddling the edge is partly covered.
    float edge = c.GetPixel(70, 50).a;
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f);

    c.FillRect({0, 0, 100, 10}, Paint::Linear({0, 0}, {0, 0, 0, 1}, {100, 0}, {1, 1, 1, 1}));
    EXPECT_LT(c.GetPixel(5, 5).r, 0.1f);
    EXPECT_GT(c.GetPixel(95, 5).r, 0.9f);
    // The pixel's centre at x = 50.5 gives 0.505 along the 100-pixel gradient.
    EXPECT_NEAR(c.GetPixel(50, 5).r, 0.5f, 0.02f);

    // Half-transparent paint over red mixes; over nothing keeps its own colour.
    c.FillRect({40, 40, 20, 20}, Paint::Solid({0, 0, 1, 0.5f}));
    Color mixed = c.GetPixel(50, 50);
    EXPECT_NEAR(mixed.r, 0.5f, 0.02f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.02f);
    EXPECT_NEAR(mixed.a, 1.0f, 0.01f);
    c.FillRect({0, 90, 10, 10}, Paint::Solid({0, 1, 0, 0.5f}));
    // Colour is stored with straight alpha: green stays 1 while alpha is 0.5. Premultiplied
    // storage would read 0.5 for both.
    EXPECT_NEAR(c.GetPixel(5, 95).g, 1.0f, 0.01f);
    EXPECT_NEAR(c.GetPixel(5, 95).a, 0.5f, 0.01f);

    // Outlines are hollow.
    PixelCanvas ring(60, 60);
    ring.StrokeCircle({30, 30}, 20, 4, Paint::Solid(Color::White()));
    EXPECT_EQ(ring.GetPixel(30, 30).a, 0.0f);
    // The stroke is centred on the radius, covering distances 18 to 22; this pixel's centre is
    // about 20.5 away.
    EXPECT_GT(ring.GetPixel(50, 30).a, 0.9f);
    PixelCanvas star(60, 60);
    star.FillStar({30, 30}, 25, 10, 5, 0, Paint::Solid(Color::White()));
    EXPECT_GT(star.GetPixel(30, 8).a, 0.9f);  // the top tip
    EXPECT_EQ(star.GetPixel(8, 8).a, 0.0f);   // between tips
}

// The distance from `p` to the nearest of the polygon's edges, every edge measured.
float DistanceToEdges(Vec2 p, const std::vector<Vec2>& pts, bool closed) {
    float d = 1e9f;
    // An open line leaves out the edge from the last point back to the first. It needs at least
    // one point, since the subtraction is unsigned.
    const std::size_t edges = closed ? pts.size() : pts.size() - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const Vec2 a = pts[i];
        const Vec2 ab = pts[(i + 1) % pts.size()] - a;
        const float len2 = ab.SqrLength();
        // Clamping keeps the nearest point on the segment: for an edge from (0, 0) to (10, 0) and
        // p = (13, 4), t is cut from 1.3 to 1 and the distance is 5. An edge of no length uses its
        // start point, avoiding a division by zero.
        const float t = len2 > 1e-12f ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        d = std::min(d, Vec2::Distance(p, a + ab * t));
    }
    return d;
}

// Counts edges crossing p's height on one side of it, plus one going up and minus one going down.
// A region that a self-crossing polygon winds round twice still counts as inside, which an
// even-odd test would deny.
bool InsideNonZero(Vec2 p, const std::vector<Vec2>& pts) {
    int winding = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i];
        const Vec2 b = pts[(i + 1) % pts.size()];
        // The lower end is included and the upper one is not, so a vertex exactly at p's height is
        // not counted for both of its edges, and horizontal edges add nothing.
        if (a.y <= p.y) {
            winding += (b.y > p.y && Vec2::Cross(b - a, p - a) > 0) ? 1 : 0;
        } else if (b.y <= p.y && Vec2::Cross(b - a, p - a) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

// Polygons filled and stroked over a half-covered background hold, pixel by pixel, the
// colour that coverage from the distance to every edge gives under the straight-alpha rule
// (one step of rounding either way).
TEST(PixelCanvas, PolygonPixelsFollowTheirCoverageFromEveryEdge) {
    std::mt19937 random(7);
    // Reaches past the 48-pixel canvas on each side, so shapes cut off by the border are tried
    // too.
    std::uniform_real_distribution<float> coordinate(-4.0f, 52.0f);
    const Color paint{0.9f, 0.3f, 0.6f, 0.8f};
    const Color under{0.2f, 0.7f, 0.1f, 0.5f};
    for (int shape = 0; shape < 12; ++shape) {
        // Gives 3 to 8 points. Even shapes are filled; odd ones are stroked, alternately closed
        // with width 2 and open with width 4.
        std::vector<Vec2> pts(3 + shape % 6);
        for (Vec2& p : pts) {
            p = {coordinate(random), coordinate(random)};
        }
        const bool stroke = shape % 2 == 1;
        const float lineWidth = 1.0f + static_cast<float>(shape % 4);
        PixelCanvas canvas(48, 48);
        // Only the left half is painted, so shapes blend over both half-opaque and empty pixels.
        canvas.FillRect({0, 0, 24, 48}, Paint::Solid(under));
        const PixelCanvas before = canvas;
        if (stroke) {
            canvas.StrokePolygon(pts, lineWidth, Paint::Solid(paint), shape % 4 == 1);
        } else {
            canvas.FillPolygon(pts, Paint::Solid(paint));
        }
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 48; ++x) {
                const Vec2 p{x + 0.5f, y + 0.5f};
                const float d = DistanceToEdges(p, pts, !stroke || shape % 4 == 1);
                // A signed distance to the shape's border, negative inside. For a stroke the
                // border lies half a line width from the nearest edge.
                const float sd = stroke ? d - lineWidth * 0.5f : (InsideNonZero(p, pts) ? -d : d);
                // Coverage falls from 1 to 0 over one pixel centred on the border: a pixel centre
                // exactly on it gets 0.5, and so an alpha of 0.4.
                const float a = paint.a * Clamp01(0.5f - sd);
                const Color dst = before.GetPixel(x, y);
                // With full coverage over the painted half, alpha is 0.8 + 0.5 × 0.2 = 0.9, and
                // red below is (0.72 + 0.02) / 0.9, about 0.82.
                const float outA = a + dst.a * (1.0f - a);
                const Color got = canvas.GetPixel(x, y);
                ASSERT_NEAR(got.a, outA, 1.0f / 255.0f)
                    << "shape " << shape << " at " << x << "," << y;
                // At zero alpha there is no colour to compare, and the division would be by zero.
                if (outA > 0.0f) {
                    const float r = (paint.r * a + dst.r * dst.a * (1.0f - a)) / outA;
                    ASSERT_NEAR(got.r, r, 1.5f / 255.0f)
                        << "shape " << shape << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(PixelCanvas, TextIsDrawnInsideItsBox) {
    TextEngine text;
    PixelCanvas c(200, 60);
    PixelTextStyle style;
    style.pixelSize = 30;
    style.color = {0, 0, 0, 1};
    Vec2 size = c.DrawText(text, "Hi <sprite=0>", {0, 0, 200, 60}, style);
    EXPECT_GT(size.x, 30);
    // Counts clearly inked pixels instead of comparing glyph shapes, so the check does not depend
    // on exact outlines.
    int ink = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (c.GetPixel(x, y).a > 0.5f)
                ++ink;
        }
    }
    EXPECT_GT(ink, 200);
    EXPECT_EQ(c.GetPixel(2, 2).a, 0.0f);  // centred: the corner stays empty
}

TEST(SpriteOutline, OpaqueRegionsBecomeClosedShapesInSpriteUnits) {
    PixelCanvas c(100, 50);
    c.FillRect({10, 10, 30, 30}, Paint::Solid(Color::White()));
    c.FillCircle({75, 25}, 15, Paint::Solid(Color::White()));
    auto sprite = c.ToSprite("two", 10.0f, {0.5f, 0.5f}, true);
    ASSERT_EQ(sprite->PhysicsShapeCount(), 2);
    std::vector<Vec2> square;
    // The traced square is reduced to its corners, with no points left along the straight sides.
    ASSERT_EQ(sprite->GetPhysicsShape(0, square), 4);
    // Pixels 10..40 of a 100×50 picture at 10 per unit, pivot in the middle, y up.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Comparing extremes makes the starting corner and the direction of the outline irrelevant.
    for (Vec2 p : square) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Pixel 10 is 40 left of the middle at 50, so -40 / 10 = -4; vertically, 15 pixels either side
    // of the middle give ±1.5.
    EXPECT_NEAR(minX, -4.0f, 1e-4f);
    EXPECT_NEAR(maxX, -1.0f, 1e-4f);
    EXPECT_NEAR(minY, -1.5f, 1e-4f);
    EXPECT_NEAR(maxY, 1.5f, 1e-4f);
    std::vector<Vec2> disc;
    int n = sprite->GetPhysicsShape(1, disc);
    EXPECT_GT(n, 8);
    for (Vec2 p : disc) {
        // The centre (75, 25) lies 25 pixels right of the pivot, or 2.5 units; the tolerance of
        // 0.25 allows 2.5 pixels of simplification.
        EXPECT_NEAR(Vec2::Distance(p, {2.5f, 0.0f}), 1.5f, 0.25f);
    }
    // Out of range: nothing, no crash.
    std::vector<Vec2> none{{1, 1}};
    // The list starts with a point in it to show that a failed lookup also empties the caller's
    // list.
    EXPECT_EQ(sprite->GetPhysicsShape(5, none), 0);
    EXPECT_TRUE(none.empty());
    // Authored outlines replace traced ones.
    sprite->OverridePhysicsShape({{{0, 0}, {1, 0}, {0, 1}}});
    EXPECT_EQ(sprite->PhysicsShapeCount(), 1);
    EXPECT_EQ(sprite->GetPhysicsShapePointCount(0), 3);
}

TEST(SpriteGeometry, BoundsFollowPivotAndPixelsPerUnit) {
    auto texture = Texture::Create(200, 100);
    // The 100×50 pixel piece measures 2×1 units. A quarter of the width lies left of the pivot,
    // giving -0.5 to 1.5, and pixels 50 to 150 of 200 give u from 0.25 to 0.75.
    auto sprite = Sprite::Create(texture, {50, 0, 100, 50}, {0.25f, 0.0f}, 50.0f);
    Bounds b = sprite->bounds();
    EXPECT_NEAR(b.min().x, -0.5f, 1e-5f);
    EXPECT_NEAR(b.max().x, 1.5f, 1e-5f);
    EXPECT_NEAR(b.min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(b.max().y, 1.0f, 1e-5f);
    EXPECT_NEAR(sprite->uvMin().x, 0.25f, 1e-5f);
    EXPECT_NEAR(sprite->uvMax().x, 0.75f, 1e-5f);
    EXPECT_NEAR(sprite->uvMax().y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace eng
