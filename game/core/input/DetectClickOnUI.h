#pragma once

#include <vector>

#include "engine/input/PointerEvents.h"

namespace kyv {

// Whether the pointer is over the user interface, for world controls (pan, zoom) that must
// not react to touches meant for a button. The scene's event system is looked up at each
// call (it is replaced with its scene, so a kept pointer could outlive it).
class DetectClickOnUI {
  public:
    // The layer that UI elements sit on.
    static constexpr const char* kUILayer = "UI";

    DetectClickOnUI() = delete;

    // True when something on the layer "UI" lies under the current pointer and the pointer
    // goes to the UI: the event system's winning hit there (the one drawn on top, see
    // eng::EventSystem::IsPointerOverUIElement) comes from the UI.
    static bool IsPointerOverUIElement();
    // Whether one of the hits lies on the layer "UI".
    static bool IsPointerOverUIElement(const std::vector<eng::PointerHit>& results);
    // What the pointer reaches under the current pointer (the primary touch, else the
    // mouse): every UI element drawn above the topmost world hit, topmost first, then that
    // world hit; elements drawn below it are hidden by it and left out. Empty without an
    // event system.
    static std::vector<eng::PointerHit> GetEventSystemRaycastResults();
};

}  // namespace kyv
