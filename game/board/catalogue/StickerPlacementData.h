#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace kyv {

// One sticker slot on a theme picture, in percent of the picture: (x, y) is the slot's
// top-left corner measured from the picture's top-left corner, y growing downward. `name` is
// the id of the slot's sticker.
struct StickerPlacementData {
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    eng::Vec2 worldPosition{};
    eng::Vec2 size{};

    StickerPlacementData() = default;
    StickerPlacementData(std::string name, float x, float y, float width, float height)
        : name(std::move(name)), x(x), y(y), width(width), height(height) {}

    void GeneratePositionAndSize(eng::Vec2 position, eng::Vec2 slotSize) {
        worldPosition = position;
        size = slotSize;
    }
    // "{name} {x} {y} {width} {height}".
    std::string ToString() const;
};

}  // namespace kyv
