#pragma once

#include <memory>

namespace eng {
class Prefab;
class Sprite;
}  // namespace eng

namespace kyv {

// The loot box's generated pictures, drawn once for the run.
class LootBoxArt {
  public:
    static constexpr float kPixelsPerUnit = 100.0f;
    // Half the box's width and height, in board units.
    static constexpr float kHalfWidth = 0.75f;
    static constexpr float kHalfHeight = 0.6f;

    static std::shared_ptr<eng::Sprite> Locked();
    static std::shared_ptr<eng::Sprite> Unlocked();
    static std::shared_ptr<eng::Sprite> ClockFace();
    static std::shared_ptr<eng::Sprite> ClockFill();
};

// The pooled loot box: a dynamic body with a box collider, its picture, the bubble around
// it and the clock above it (with its radial fill).
const eng::Prefab& LootBoxPrefab();
// The selection marker: a ring that follows the tapped box.
const eng::Prefab& LootBoxMarkerPrefab();

}  // namespace kyv
