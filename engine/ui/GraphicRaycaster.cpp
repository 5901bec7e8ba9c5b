/*
 * Finds the UI elements under a screen point by walking the drawn elements backwards, from the
 * last drawn to the first. Raycast and RaycastAll share RaycastInto and differ only in its limit:
 * one hit, or no practical bound. Each borrows the reusable workspace and copies its answer out,
 * so results stay valid after the workspace is used again.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ShortStableSort.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UISystem.h"

namespace eng {

std::optional<PointerHit> GraphicRaycaster::Raycast(Vec2 screenPosition) {
    auto lease = workspace_.Lend();
    Workspace& work = lease.value();
    RaycastInto(screenPosition, work, 1);
    if (work.results.empty()) {
        return std::nullopt;
    }
    const UIRaycastResult& top = work.results.front();
    return PointerHit{top.gameObject, top.worldPosition, top.camera, top.order};
}

std::vector<UIRaycastResult> GraphicRaycaster::RaycastAll(Vec2 screenPosition) {
    auto lease = workspace_.Lend();
    Workspace& work = lease.value();
    RaycastInto(screenPosition, work, work.results.max_size());
    return work.results;
}

void GraphicRaycaster::RaycastInto(Vec2 screenPosition, Workspace& work, std::size_t limit) {
    // Canvases are updated before the groups are collected, so the test uses the current screen
    // size and placement.
    ui_.UpdateCanvases();
    std::vector<UISortGroup>& groups = work.groups;
    ui_.CollectSortGroupsInto(groups);
    std::vector<DrawOrder>& orders = work.orders;
    orders.clear();
    for (const UISortGroup& group : groups) {
        orders.push_back(DrawOrderOf(group));
    }
    // Sorts indices, so the groups and their element lists stay in place and `orders` still
    // matches them by position.
    std::vector<std::size_t>& topFirst = work.topFirst;
    topFirst.resize(groups.size());
    for (std::size_t i = 0; i < topFirst.size(); ++i) {
        topFirst[i] = i;
    }
    ShortStableSort(topFirst.begin(), topFirst.end(), [&](std::size_t a, std::size_t b) {
        // The swapped arguments reverse the drawing order: the group drawn last comes first.
        return DrawnBefore(orders[b], orders[a]);
    });
    std::vector<UIRaycastResult>& results = work.results;
    results.clear();
    for (std::size_t index : topFirst) {
        const UISortGroup& group = groups[index];
        // A camera canvas is drawn only by its camera, inside its viewport.
        if (group.camera != nullptr && (!group.camera->isActiveAndEnabled() ||
                                        !group.camera->pixelRect().Contains(screenPosition))) {
            continue;
        }
        for (auto it = group.elements.rbegin(); it != group.elements.rend(); ++it) {
            const UIDrawElement& e = *it;
            if (!e.blocksRaycasts || !e.graphic->raycastTarget()) {
                continue;
            }
            // The clip is compared in screen pixels, before the point is converted to local units.
            if (e.clipped && !e.clip.Contains(screenPosition)) {
                continue;
            }
            RectTransform* rt = e.graphic->rectTransform();
            if (rt == nullptr) {
                continue;
            }
            const Affine2D& m = rt->localToWorld();
            // A collapsed transform has no usable inverse, so the local point below could not be
            // computed.
            if (std::fabs(m.Determinant()) < 1e-12f) {
                continue;  // scaled to nothing
            }
            Vec3 world = group.rootCanvas->ScreenToWorldPoint(screenPosition);
            // The canvas conversion yields the root canvas's depth; the element's own depth
            // replaces it before the inverse transform.
            world.z = rt->position().z;
            Vec3 local = rt->InverseTransformPoint(world);
            if (!e.graphic->RaycastLocal(local.xy())) {
                continue;
            }
            results.push_back(
                {&e.graphic->gameObject(), e.graphic, world, group.camera, orders[index]});
            // Groups and elements are visited topmost first, so stopping early keeps the uppermost
            // hits.
            if (results.size() >= limit) {
                return;
            }
        }
    }
}

}  // namespace eng
