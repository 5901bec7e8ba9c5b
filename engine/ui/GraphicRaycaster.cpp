#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

std::optional<PointerHit> GraphicRaycaster::Raycast(Vec2 screenPosition) {
    auto results = RaycastAll(screenPosition);
    if (results.empty()) {
        return std::nullopt;
    }
    const UIRaycastResult& top = results.front();
    return PointerHit{top.gameObject, top.worldPosition, top.camera};
}

std::vector<UIRaycastResult> GraphicRaycaster::RaycastAll(Vec2 screenPosition) {
    ui_.UpdateCanvases();
    std::vector<UISortGroup> groups = ui_.CollectSortGroups();
    // Topmost group first.
    std::stable_sort(groups.begin(), groups.end(), [](const UISortGroup& a, const UISortGroup& b) {
        bool ao = a.camera == nullptr;
        bool bo = b.camera == nullptr;
        if (ao != bo)
            return ao;
        if (!ao && a.camera != b.camera && a.camera->depth() != b.camera->depth()) {
            return a.camera->depth() > b.camera->depth();
        }
        if (a.sortingLayer != b.sortingLayer)
            return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        return a.sequence > b.sequence;
    });
    std::vector<UIRaycastResult> results;
    for (const UISortGroup& group : groups) {
        if (group.camera != nullptr && !group.camera->pixelRect().Contains(screenPosition)) {
            continue;
        }
        for (auto it = group.elements.rbegin(); it != group.elements.rend(); ++it) {
            const UIDrawElement& e = *it;
            if (!e.blocksRaycasts || !e.graphic->raycastTarget()) {
                continue;
            }
            if (e.clipped && !e.clip.Contains(screenPosition)) {
                continue;
            }
            RectTransform* rt = e.graphic->rectTransform();
            if (rt == nullptr) {
                continue;
            }
            const Affine2D& m = rt->localToWorld();
            if (std::fabs(m.Determinant()) < 1e-12f) {
                continue;  // scaled to nothing
            }
            Vec3 world = group.rootCanvas->ScreenToWorldPoint(screenPosition);
            world.z = rt->position().z;
            Vec3 local = rt->InverseTransformPoint(world);
            if (!e.graphic->RaycastLocal(local.xy())) {
                continue;
            }
            results.push_back({&e.graphic->gameObject(), e.graphic, world, group.camera});
        }
    }
    return results;
}

}  // namespace eng
