/*
 * Resizes the cell's rectangle as soon as a size is set, while a world position and scale go
 * straight to the transform and leave the stored target position unchanged.
 */
#include "game/ui/grid/GridCell.h"

namespace kyv {

eng::RectTransform* GridCell::RectTransform() {
    // Gives nullptr when the object has a plain transform, in which case SetSize only stores the
    // value.
    return dynamic_cast<eng::RectTransform*>(&transform());
}

void GridCell::SetSize(eng::Vec2 size) {
    size_ = size;
    if (eng::RectTransform* rect = RectTransform()) {
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size.y);
    }
}

void GridCell::SetPosAndScale(eng::Vec3 worldPosition, eng::Vec3 scale) {
    transform().SetPosition(worldPosition);
    transform().SetLocalScale(scale);
}

}  // namespace kyv
