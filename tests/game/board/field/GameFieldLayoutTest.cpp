/*
 * Checks the board's layout arithmetic on plain numbers, with no scene, camera or physics. The
 * functions take rectangles as world corners, of which index 0 is the lower left and index 2 the
 * upper right, and return sizes, positions and ranges. The random choice of side for a spawn is
 * passed in as a function, so both outcomes can be forced. Tables cover the cases on and just
 * beyond each limit.
 */
#include <gtest/gtest.h>

#include "game/board/field/GameFieldLayout.h"

namespace kyv {
namespace {

// The limit is height over width of 20:9, about 2.222. 1080x2400 lies right on it and keeps size
// 12, while 1080x2560 has 2.370 and grows by 2.370 / 2.222.
TEST(GameFieldLayoutTest, CameraSizeWidensOnlyBeyondTwentyByNine) {
    struct Case {
        int width;
        int height;
        float size;
    };
    const Case cases[] = {
        {1080, 1920, 12.0f},
        {1080, 2400, 12.0f},
        {1080, 2560, 12.0f * (2560.0f / 1080.0f) / 2.2222223f},
        {540, 960, 12.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GameFieldLayout::CameraSize(12.0f, c.width, c.height), c.size, 1e-4f)
            << c.width << "x" << c.height;
    }
    // States the result as a plain number too, so the case does not rest only on the same formula
    // written out in the table.
    EXPECT_NEAR(GameFieldLayout::CameraSize(12.0f, 1080, 2560), 12.8f, 0.001f);
}

// The left wall is 10 wide with its inner face at x -5, so its centre is at -5 - 5 = -10. Its
// height is centred on the rectangle: (-8 + 4) / 2 = -2. The floor's top lies at -8, so its centre
// is at -8 - 5 = -13.
TEST(GameFieldLayoutTest, WallsLineTheMainRectangleAndTheFullLine) {
    const WorldCorners main = CornersOf({-5.0f, -8.0f}, {5.0f, 4.0f});
    const WorldCorners full = CornersOf({-5.0f, 3.0f}, {5.0f, 3.5f});
    const JarWalls walls = GameFieldLayout::Walls(main, full);
    EXPECT_EQ(walls.upperBox.position, (eng::Vec3{0.0f, 3.0f, 0.0f}));
    // 30 wide about x 0 reaches from -15 to 15, as far as the outer faces of the side walls, so
    // the box leaves no opening at the corners.
    EXPECT_EQ(walls.upperBox.size, (eng::Vec2{30.0f, 1.0f}));
    EXPECT_EQ(walls.leftBox.position, (eng::Vec3{-10.0f, -2.0f, 0.0f}));
    EXPECT_EQ(walls.leftBox.size, (eng::Vec2{10.0f, 600.0f}));
    EXPECT_EQ(walls.rightBox.position, (eng::Vec3{10.0f, -2.0f, 0.0f}));
    EXPECT_EQ(walls.rightBox.size, (eng::Vec2{10.0f, 600.0f}));
    EXPECT_EQ(walls.bottomBox.position, (eng::Vec3{0.0f, -13.0f, 0.0f}));
    EXPECT_EQ(walls.bottomBox.size, (eng::Vec2{30.0f, 10.0f}));
    // Inner faces on the rectangle's edges; the upper box's top face on the full line.
    EXPECT_FLOAT_EQ(walls.leftBox.position.x + walls.leftBox.size.x / 2, main[0].x);
    EXPECT_FLOAT_EQ(walls.rightBox.position.x - walls.rightBox.size.x / 2, main[2].x);
    EXPECT_FLOAT_EQ(walls.bottomBox.position.y + walls.bottomBox.size.y / 2, main[0].y);
    EXPECT_FLOAT_EQ(walls.upperBox.position.y + walls.upperBox.size.y / 2, full[2].y);
    EXPECT_EQ(GameFieldLayout::FloorPosition(main), (eng::Vec2{0.0f, -13.0f}));
}

TEST(GameFieldLayoutTest, SpawnBandKeepsAwayFromTheLastPiece) {
    // Stand for the coin: true picks the side left of the last piece, false the right.
    const auto left = [] { return true; };
    const auto right = [] { return false; };
    // The first object: anywhere in the band less half its width.
    SpawnRange r = GameFieldLayout::SpawnBand(-5.0f, 5.0f, 2.0f, std::nullopt, left);
    // The piece is 2 wide, so its centre must stay 1 away from the ends: -5 + 1 = -4.
    EXPECT_FLOAT_EQ(r.min, -4.0f);
    EXPECT_FLOAT_EQ(r.max, 4.0f);
    // Both sides have room: gap (2 + 2) / 2 + 0.5 = 2.5 from x 0.
    r = GameFieldLayout::SpawnBand(-5.0f, 5.0f, 2.0f, LastSpawn{2.0f, 0.0f}, left);
    EXPECT_FLOAT_EQ(r.min, -4.0f);
    EXPECT_FLOAT_EQ(r.max, -2.5f);
    r = GameFieldLayout::SpawnBand(-5.0f, 5.0f, 2.0f, LastSpawn{2.0f, 0.0f}, right);
    EXPECT_FLOAT_EQ(r.min, 2.5f);
    EXPECT_FLOAT_EQ(r.max, 4.0f);
    // Only the right side fits whatever the coin says.
    r = GameFieldLayout::SpawnBand(-5.0f, 5.0f, 2.0f, LastSpawn{2.0f, -3.0f}, left);
    // The gap of 2.5 from x -3 gives -0.5 on the right. On the left it would end at -5.5, below
    // the minimum of -4, so the coin's choice of left is overruled.
    EXPECT_FLOAT_EQ(r.min, -0.5f);
    EXPECT_FLOAT_EQ(r.max, 4.0f);
    // Neither side fits: the whole band.
    r = GameFieldLayout::SpawnBand(-2.0f, 2.0f, 2.0f, LastSpawn{2.0f, 0.0f}, left);
    // The usable band is only -1 to 1, while the gap asks for -2.5 or 2.5. The distance rule is
    // dropped so that a piece can still appear.
    EXPECT_FLOAT_EQ(r.min, -1.0f);
    EXPECT_FLOAT_EQ(r.max, 1.0f);
}

// The line is 10 wide and split into five probes of 2, so probe k is centred at (k - 3) * 2: probe
// 1 at -4, probe 3 at 0. k counts from 1.
TEST(GameFieldLayoutTest, FiveProbesAcrossTheFullLineAboutZero) {
    const float expected[] = {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f};
    for (int k = 1; k <= 5; ++k) {
        const eng::Vec2 c = GameFieldLayout::ProbeCenter(k, 10.0f, 3.0f);
        EXPECT_NEAR(c.x, expected[k - 1], 1e-5f);
        EXPECT_FLOAT_EQ(c.y, 3.0f);
    }
    EXPECT_EQ(GameFieldLayout::ProbeSize(10.0f), (eng::Vec2{2.0f, 0.1f}));
}

// Points on a corner or an edge are inside; one thousandth beyond is outside.
TEST(GameFieldLayoutTest, TrashFieldEdgesCountAsInside) {
    const WorldCorners trash = CornersOf({3.0f, 8.0f}, {6.0f, 10.0f});
    EXPECT_TRUE(GameFieldLayout::InsideRect(trash, {3.0f, 8.0f}));
    EXPECT_TRUE(GameFieldLayout::InsideRect(trash, {6.0f, 10.0f}));
    EXPECT_TRUE(GameFieldLayout::InsideRect(trash, {4.5f, 10.0f}));
    EXPECT_TRUE(GameFieldLayout::InsideRect(trash, {4.5f, 9.0f}));
    EXPECT_FALSE(GameFieldLayout::InsideRect(trash, {2.999f, 9.0f}));
    EXPECT_FALSE(GameFieldLayout::InsideRect(trash, {4.5f, 10.001f}));
}

// Sliding to the centre ends at 0 and sliding away starts there. The direction sets the sign: left
// to right runs from +v down to -v, right to left the other way.
TEST(GameFieldLayoutTest, CameraSlideTable) {
    struct Case {
        MoveDirections direction;
        bool toCenter;
        float from;
        float to;
    };
    const float v = 13.5f;
    const Case cases[] = {
        {MoveDirections::LeftToRight, true, v, 0.0f},
        {MoveDirections::LeftToRight, false, 0.0f, -v},
        {MoveDirections::RightToLeft, true, -v, 0.0f},
        {MoveDirections::RightToLeft, false, 0.0f, v},
    };
    for (const Case& c : cases) {
        const auto range = GameFieldLayout::SlideRange(c.direction, c.toCenter, v);
        EXPECT_FLOAT_EQ(range[0], c.from);
        EXPECT_FLOAT_EQ(range[1], c.to);
    }
}

}  // namespace
}  // namespace kyv
