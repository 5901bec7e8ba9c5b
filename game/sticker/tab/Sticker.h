#pragma once

#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/sticker/tab/StickerImage.h"

namespace eng {
class RectTransform;
class Sprite;
}  // namespace eng

namespace kyv {

// Ties one bar sticker to its slot on the picture.
struct Sticker {
    int layer = 0;                                    // slot index, from 0
    std::shared_ptr<eng::Sprite> stickerSpr;          // the finished sticker
    eng::Vec2 position{};                             // slot centre relative to the picture centre
    eng::Vec2 size{};                                 // slot size in picture units
    eng::WeakRef<StickerImage> targetRect;            // the slot's outline
    eng::WeakRef<eng::RectTransform> draggingParent;  // where dragged and flying copies live

    bool operator==(const Sticker& other) const {
        return layer == other.layer && targetRect == other.targetRect;
    }
};

}  // namespace kyv
