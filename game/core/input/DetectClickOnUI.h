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

    // True when something on the layer "UI" lies under the current pointer.
    static bool IsPointerOverUIElement();
    // Whether one of the hits lies on the layer "UI".
    static bool IsPointerOverUIElement(const std::vector<eng::PointerHit>& results);
    // Everything the event system's raycasters find under the current pointer (the primary
    // touch, else the mouse), topmost first within each raycaster and raycasters by
    // decreasing priority. Empty without an event system.
    static std::vector<eng::PointerHit> GetEventSystemRaycastResults();
};

}  // namespace kyv
