#include "game/sticker/gallery/LockedNameShift.h"

#include "engine/ui/RectTransform.h"

namespace kyv {

void LockedNameShift::OnEnable() {
    Place(true);
}

void LockedNameShift::OnDisable() {
    Place(false);
}

void LockedNameShift::Place(bool locked) {
    eng::RectTransform* rect = name.Get();
    if (rect == nullptr) {
        return;
    }
    // The name box spans the card's text column; its lower edge rises to the middle while
    // the lower half holds the "Locked" line.
    const eng::Vec2 offsetMin = rect->offsetMin();
    const eng::Vec2 offsetMax = rect->offsetMax();
    rect->SetAnchors({0, locked ? 0.5f : 0.0f}, {1, 1});
    rect->SetOffsetMin({offsetMin.x, locked ? -6.0f : 20.0f});
    rect->SetOffsetMax(offsetMax);
}

}  // namespace kyv
