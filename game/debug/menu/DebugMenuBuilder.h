#pragma once

namespace eng {
class Scene;
}

namespace KYV {
class ServicesController;
}

namespace kyv {

// Builds the persistent module object: the module controller at its root and, under it, the
// debug menu's registry with its gate (gesture, allow-lists, day's code), its page on the
// desktop's browser, the frame-rate display and the registry's own diagnostic rows. Made
// before the controller host wakes the modules, so their rows reach the registry.
void AddDebugMenu(eng::Scene& scene, KYV::ServicesController& hub);

}  // namespace kyv
