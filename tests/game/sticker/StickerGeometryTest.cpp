/*
 * Pins the arithmetic that the sticker page uses to place things: fitting the picture into its
 * field, turning slot percents into sizes and centres, spacing the bar and testing a dropped copy
 * against a slot. The functions are called directly with plain numbers, so no scene or frames are
 * needed. Each test walks a table that puts values on both sides of a boundary.
 */
#include <gtest/gtest.h>

#include "game/sticker/tab/StickerGeometry.h"

namespace kyv::test {
namespace {

using StickerGeometry::Corners;

TEST(StickerGeometryTest, PictureFitsTheFieldByItsAspect) {
    struct Case {
        eng::Vec2 field;
        float aspect;
        eng::Vec2 expected;
    };
    // The field's ratio is compared with the picture's. 1000/970 is about 1.03, above 1.0, so the
    // height 970 is kept and the width becomes 970 * 1.0. For 800 by 1200 the ratio 0.67 is below
    // 0.75, so the width is kept and the height is 800 / 0.75.
    const Case cases[] = {
        {{1000, 970}, 1.0f, {970, 970}},          // field a little wider: as high as the field
        {{1000, 970}, 2.0f, {1000, 500}},         // wide picture: as wide as the field
        {{1000, 500}, 1.5f, {750, 500}},          // wide field: as high
        {{1000, 1000}, 1.0f, {1000, 1000}},       // same aspect: W/H > a fails, so as wide
        {{800, 1200}, 0.75f, {800, 1066.6666f}},  // tall field
    };
    for (const Case& c : cases) {
        const eng::Vec2 fitted = StickerGeometry::FitPicture(c.field, c.aspect);
        EXPECT_NEAR(fitted.x, c.expected.x, 0.01f)
            << c.field.x << "x" << c.field.y << " a=" << c.aspect;
        EXPECT_NEAR(fitted.y, c.expected.y, 0.01f)
            << c.field.x << "x" << c.field.y << " a=" << c.aspect;
    }
}

TEST(StickerGeometryTest, SlotSizeAndCentreComeFromPercentsOfThePicture) {
    struct Case {
        float x, y, width, height;
        eng::Vec2 size, centre;
    };
    const eng::Vec2 bg{800, 600};
    // Slots give their top-left corner in percent, while the result is a centre measured from the
    // picture's middle with y upward. In the last row the size is 100 by 30, so x is 200 + 50 -
    // 400 = -150 and y is 300 - 300 - 15 = -15.
    const Case cases[] = {
        {0, 0, 10, 20, {80, 120}, {-360, 240}},    // top-left corner: y grows downward
        {90, 80, 10, 20, {80, 120}, {360, -240}},  // bottom-right corner
        {45, 40, 10, 20, {80, 120}, {0, 0}},       // centred
        {0, 0, 100, 100, {800, 600}, {0, 0}},      // the whole picture
        {25, 50, 12.5f, 5, {100, 30}, {-150, -15}},
    };
    for (const Case& c : cases) {
        const eng::Vec2 size = StickerGeometry::GetStickerSize(c.width, c.height, bg);
        const eng::Vec2 centre = StickerGeometry::GetStickerPos(c.x, c.y, size, bg);
        EXPECT_NEAR(size.x, c.size.x, 1e-3f);
        EXPECT_NEAR(size.y, c.size.y, 1e-3f);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3f) << c.x << "," << c.y;
    }
}

TEST(StickerGeometryTest, ThreeStickersShareTheBarWithMarginsRoundedHalfToEven) {
    struct Case {
        float bar, sticker, spacing;
        int margin;
    };
    // The room left by three stickers is split in three: two gaps and a half gap at each end. 1080
    // - 3 * 260 = 300 gives a spacing of 100 and margins of 50. Only the margin is rounded; the
    // spacing keeps its fraction.
    const Case cases[] = {
        {1080, 260, 100.0f, 50},
        {1000, 300, 33.3333f, 17},  // 16.67 rounds up
        {1083, 260, 101.0f, 50},    // 50.5 goes to the even 50
        {1089, 260, 103.0f, 52},    // 51.5 goes to the even 52
        {780, 260, 0.0f, 0},
        {700, 260, -26.6667f, -13},  // stickers wider than the bar: negative spacing
    };
    for (const Case& c : cases) {
        const auto spacing = StickerGeometry::ScrollingBarSpacing(c.bar, c.sticker);
        EXPECT_NEAR(spacing.spacing, c.spacing, 1e-3f) << c.bar;
        EXPECT_EQ(spacing.margin, c.margin) << c.bar;
    }
}

// Corners run from lower left to upper left, upper right and lower right, given x0 < x1 and y0 <
// y1.
Corners Box(float x0, float y0, float x1, float y1) {
    return {eng::Vec3{x0, y0, 0}, eng::Vec3{x0, y1, 0}, eng::Vec3{x1, y1, 0}, eng::Vec3{x1, y0, 0}};
}

TEST(StickerGeometryTest, OverlapNeedsACornerInsideWithHalfOpenBounds) {
    const Corners slot = Box(100, 100, 200, 200);
    struct Case {
        const char* what;
        Corners copy;
        bool overlaps;
    };
    // A corner counts when min <= value < max on both axes, and corners of either box may lie in
    // the other; otherwise a copy that covers the slot would be missed. The cross fails because
    // its corners lie above and below the slot, while the slot's lie to its left and right.
    const Case cases[] = {
        {"one corner just inside", Box(199, 199, 260, 260), true},
        {"copy's corner on the slot's lower-left edge counts", Box(40, 40, 100, 100), true},
        {"touching the slot's right edge from outside does not", Box(200, 120, 260, 180), false},
        {"touching its left edge from outside does: that edge is inside", Box(40, 120, 100, 180),
         true},
        {"copy larger than the slot, covering it", Box(50, 50, 250, 250), true},
        {"copy inside the slot", Box(120, 120, 180, 180), true},
        {"apart", Box(300, 300, 400, 400), false},
        {"a cross without corners inside", Box(130, 50, 170, 250), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StickerGeometry::IsOverlapping(c.copy, slot), c.overlaps) << c.what;
    }
}

}  // namespace
}  // namespace kyv::test
