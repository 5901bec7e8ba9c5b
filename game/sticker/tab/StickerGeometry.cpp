/*
 * Turns percentages and field sizes into picture, slot and bar measures, and tests rectangles for
 * overlap. The functions keep no state, so they can be called in any order.
 */
#include "game/sticker/tab/StickerGeometry.h"

#include <cmath>

namespace kyv::StickerGeometry {

eng::Vec2 FitPicture(eng::Vec2 fieldSize, float aspect) {
    if (fieldSize.y <= 0.0f || aspect <= 0.0f) {
        return {0.0f, 0.0f};
    }
    // A 1000 by 500 field with aspect 1.5 is too wide (2 > 1.5) and gives 750 by 500; a 600 by 800
    // field gives 600 by 400.
    if (fieldSize.x / fieldSize.y > aspect) {
        return {fieldSize.y * aspect, fieldSize.y};
    }
    return {fieldSize.x, fieldSize.x / aspect};
}

eng::Vec2 GetStickerSize(float percentWidth, float percentHeight, eng::Vec2 bgSize) {
    return {bgSize.x * percentWidth / 100.0f, bgSize.y * percentHeight / 100.0f};
}

eng::Vec2 GetStickerPos(float percentX, float percentY, eng::Vec2 stickerSize, eng::Vec2 bgSize) {
    // On a 200 by 100 picture, a 40 by 20 slot at 10 and 20 percent gets x = 20 + 20 - 100 = -60
    // and y = 50 - 20 - 10 = 20.
    const float x = stickerSize.x / 2.0f + bgSize.x * percentX / 100.0f - bgSize.x / 2.0f;
    const float y = bgSize.y / 2.0f - bgSize.y * percentY / 100.0f - stickerSize.y / 2.0f;
    return {x, y};
}

int RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float rest = value - floor;
    int result = static_cast<int>(floor);
    // So 2.5 gives 2 and 3.5 gives 4. Testing for != 0 also covers negative odd floors, whose
    // remainder is -1: -2.5 gives -2.
    if (rest > 0.5f || (rest == 0.5f && (result % 2) != 0)) {
        ++result;
    }
    return result;
}

BarSpacing ScrollingBarSpacing(float barWidth, float stickerWidth) {
    BarSpacing out;
    out.spacing = (barWidth - 3.0f * stickerWidth) / 3.0f;
    out.margin = RoundHalfToEven(out.spacing / 2.0f);
    return out;
}

bool Contains(eng::Vec2 min, eng::Vec2 max, eng::Vec2 point) {
    return min.x <= point.x && point.x < max.x && min.y <= point.y && point.y < max.y;
}

namespace {

bool AnyCornerIn(const Corners& corners, const Corners& area) {
    // Corners 0 and 2 serve as minimum and maximum, which holds only for unrotated rectangles in
    // the documented corner order.
    const eng::Vec2 min{area[0].x, area[0].y};
    const eng::Vec2 max{area[2].x, area[2].y};
    for (const eng::Vec3& corner : corners) {
        if (Contains(min, max, {corner.x, corner.y})) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsOverlapping(const Corners& rect1, const Corners& rect2) {
    return AnyCornerIn(rect1, rect2) || AnyCornerIn(rect2, rect1);
}

}  // namespace kyv::StickerGeometry
