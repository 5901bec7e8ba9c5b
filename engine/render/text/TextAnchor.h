#pragma once

#include "engine/math/Vector.h"
#include "engine/render/text/TextLayout.h"

namespace eng {

// Where a text block sits in its box (and which way its lines align).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline HorizontalTextAlign HorizontalAlignOf(TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 0:
            return HorizontalTextAlign::Left;
        case 1:
            return HorizontalTextAlign::Center;
        default:
            return HorizontalTextAlign::Right;
    }
}

// 0 left, 0.5 centre, 1 right; 0 bottom, 0.5 middle, 1 top.
inline Vec2 AnchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    float x = (i % 3) * 0.5f;
    float y = 1.0f - (i / 3) * 0.5f;
    return {x, y};
}

}  // namespace eng
