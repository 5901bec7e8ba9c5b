#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/math/Vector.h"
#include "game/board/field/IngameScreenRects.h"
#include "game/core/base/MoveDirections.h"

namespace kyv {

// A box collider's place: its centre and its size.
struct WallBox {
    eng::Vec3 position;
    eng::Vec2 size;
};

// The jar's four boxes.
struct JarWalls {
    WallBox upperBox;
    WallBox leftBox;
    WallBox rightBox;
    WallBox bottomBox;
};

// A closed range of x values.
struct SpawnRange {
    float min = 0.0f;
    float max = 0.0f;
    bool IsEmpty() const { return min > max; }
};

// The last object placed on the drop line: its collider width and its current x.
struct LastSpawn {
    float width = 0.0f;
    float x = 0.0f;
};

// The arithmetic of the game field's layout, apart from the scene so it can be checked
// on its own.
class GameFieldLayout {
  public:
    // Height over width of the reference screen.
    static constexpr float DefaultRatio = 2.2222223f;

    // The board camera's size: the default up to a 20:9 portrait aspect, widened beyond it
    // so the jar's width stays in view.
    static float CameraSize(float defaultOrthoSize, int screenWidth, int screenHeight);

    // The part of the screen, as fractions of it, that a frame of `frameAspect` (width over
    // height) fills when it is fitted whole and centred, with bars on the rest: the board
    // camera draws there, so the board stays on the interface's frame at any window shape.
    static eng::Rect FrameViewport(int screenWidth, int screenHeight, float frameAspect);

    // The jar's boxes: the side walls' inner faces and the floor's top face on the edges of
    // the main rectangle, the upper box's top face on the full line.
    static JarWalls Walls(const WorldCorners& main, const WorldCorners& full);

    // Where the floor's body sits for a main rectangle.
    static eng::Vec2 FloorPosition(const WorldCorners& main);

    // The range of x for a new object of `width` between the band limits, kept away from
    // the last one; `pickLeft` chooses when both sides have room.
    static SpawnRange SpawnBand(float spawnMin, float spawnMax, float width,
                                const std::optional<LastSpawn>& last,
                                const std::function<bool()>& pickLeft);

    // Centre of full-line probe k (1 to 5) for a full line of width W at height y.
    static eng::Vec2 ProbeCenter(int k, float fullWidth, float y);
    static eng::Vec2 ProbeSize(float fullWidth) { return {fullWidth / 5.0f, 0.1f}; }

    // The rectangle's edges count as inside.
    static bool InsideRect(const WorldCorners& rect, eng::Vec2 point);

    // Start and end x of the tab slide for a visible width V.
    static std::array<float, 2> SlideRange(MoveDirections direction, bool moveToCenter,
                                           float visibleWidth);
};

}  // namespace kyv
