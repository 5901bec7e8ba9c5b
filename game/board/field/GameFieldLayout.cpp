/*
 * Computes camera sizes, wall boxes, spawn ranges and probe places from plain numbers, keeping no
 * state. In the corner arrays, index 0 is read as the lower left corner and index 2 as the upper
 * right.
 */
#include "game/board/field/GameFieldLayout.h"

namespace kyv {

float GameFieldLayout::CameraSize(float defaultOrthoSize, int screenWidth, int screenHeight) {
    float size = defaultOrthoSize;
    if (screenWidth <= 0) {
        return size;
    }
    const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    // At a size of 12 and a ratio of 2.5 the result is 13.5; half the visible width stays 5.4, as
    // at the reference ratio.
    if (ratio > DefaultRatio) {
        size = ratio / DefaultRatio * size;
    }
    return size;
}

eng::Rect GameFieldLayout::FrameViewport(int screenWidth, int screenHeight, float frameAspect) {
    if (screenWidth <= 0 || screenHeight <= 0 || frameAspect <= 0.0f) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // A 1600 by 1600 screen with a frame aspect of 0.5625 gives width 0.5625 and a left offset of
    // 0.21875.
    if (aspect > frameAspect) {
        const float width = frameAspect / aspect;  // bars left and right
        return {(1.0f - width) * 0.5f, 0.0f, width, 1.0f};
    }
    const float height = aspect / frameAspect;  // bars above and below
    return {0.0f, (1.0f - height) * 0.5f, 1.0f, height};
}

JarWalls GameFieldLayout::Walls(const WorldCorners& main, const WorldCorners& full) {
    const eng::Vec3 m0 = main[0];
    const eng::Vec3 m2 = main[2];
    const float w = m2.x - m0.x;
    const float h = m2.y - m0.y;
    const float cx = m2.x - 0.5f * w;
    JarWalls walls;
    walls.upperBox = {{cx, full[2].y - 0.5f, 0.0f}, {w + 20.0f, 1.0f}};
    // The offset of 5 is half the wall's thickness of 10. The height of 50 times the jar's keeps
    // pieces that start far above it between the walls, and the extra 20 in the floor's width
    // reaches under both side walls.
    walls.leftBox = {{m0.x - 5.0f, m0.y + 0.5f * h, 0.0f}, {10.0f, 50.0f * h}};
    walls.rightBox = {{m2.x + 5.0f, m0.y + 0.5f * h, 0.0f}, {10.0f, 50.0f * h}};
    walls.bottomBox = {{cx, m0.y - 5.0f, 0.0f}, {w + 20.0f, 10.0f}};
    return walls;
}

eng::Vec2 GameFieldLayout::FloorPosition(const WorldCorners& main) {
    return {main[2].x - 0.5f * (main[2].x - main[0].x), main[0].y - 5.0f};
}

SpawnRange GameFieldLayout::SpawnBand(float spawnMin, float spawnMax, float width,
                                      const std::optional<LastSpawn>& last,
                                      const std::function<bool()>& pickLeft) {
    const float half = 0.5f * width;
    const SpawnRange whole{spawnMin + half, spawnMax - half};
    if (!last) {
        return whole;
    }
    // Half of both widths plus 0.5 leaves that much space between the two objects. With widths 1
    // and 2, the last at x 0 and a band from -4 to 4, the gap is 2, so left is -3.5 to -2 and
    // right is 2 to 3.5.
    const float gap = (width + last->width) / 2.0f + 0.5f;
    const SpawnRange left{spawnMin + half, last->x - gap};
    const SpawnRange right{last->x + gap, spawnMax - half};
    if (!left.IsEmpty() && !right.IsEmpty()) {
        return pickLeft && pickLeft() ? left : right;
    }
    if (!left.IsEmpty()) {
        return left;
    }
    if (!right.IsEmpty()) {
        return right;
    }
    // Neither side has room, so the last object is ignored and the two may overlap in x.
    return whole;
}

// The five probes cover a line centred on x 0 edge to edge: for a width of 10 their centres run
// from -4 to 4 in steps of 2.
eng::Vec2 GameFieldLayout::ProbeCenter(int k, float fullWidth, float y) {
    return {fullWidth / 5.0f * (static_cast<float>(k) - 0.5f) - fullWidth / 2.0f, y};
}

bool GameFieldLayout::InsideRect(const WorldCorners& rect, eng::Vec2 point) {
    return point.x >= rect[0].x && point.x <= rect[2].x && point.y >= rect[0].y &&
           point.y <= rect[2].y;
}

std::array<float, 2> GameFieldLayout::SlideRange(MoveDirections direction, bool moveToCenter,
                                                 float visibleWidth) {
    // These are camera positions, so the picture moves the opposite way: with a width of 10,
    // LeftToRight to the centre takes the camera from 10 to 0 and the content appears to move
    // right.
    const float v = visibleWidth;
    if (direction == MoveDirections::LeftToRight) {
        return moveToCenter ? std::array<float, 2>{v, 0.0f} : std::array<float, 2>{0.0f, -v};
    }
    return moveToCenter ? std::array<float, 2>{-v, 0.0f} : std::array<float, 2>{0.0f, v};
}

}  // namespace kyv
