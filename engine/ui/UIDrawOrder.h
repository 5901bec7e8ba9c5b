#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace eng {

// Where a canvas's sorting group lies in the frame's draw order: overlays (and camera
// canvases without a camera) over every camera, camera canvases with their camera at the
// root canvas's depth.
inline DrawOrder DrawOrderOf(const UISortGroup& group) {
    bool overlay = group.camera == nullptr;
    return DrawOrder::Canvas(overlay, overlay ? 0.0f : group.camera->depth(), group.sortingLayer,
                             group.sortingOrder, group.rootCanvas->transform().position().z,
                             group.sequence);
}

}  // namespace eng
