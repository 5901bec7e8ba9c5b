/*
 * Finds an element's rectangle and canvas anew on each call, so moving it in the hierarchy leaves
 * no stale pointer here.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(&transform());
}

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c != nullptr && c->enabled()) {
            return c;
        }
    }
    return nullptr;
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

// Tests the whole rectangle, whatever is drawn in it; without a RectTransform nothing is hit.
bool Graphic::RaycastLocal(Vec2 localPoint) const {
    RectTransform* rt = rectTransform();
    return rt != nullptr && rt->rect().Contains(localPoint);
}

}  // namespace eng
