#include "game/core/input/DetectClickOnUI.h"

#include <optional>

#include "engine/input/EventSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/input/InputHelper.h"

namespace kyv {

bool DetectClickOnUI::IsPointerOverUIElement() {
    return IsPointerOverUIElement(GetEventSystemRaycastResults());
}

bool DetectClickOnUI::IsPointerOverUIElement(const std::vector<eng::PointerHit>& results) {
    const int uiLayer = eng::LayerMask::NameToLayer(kUILayer);
    for (const eng::PointerHit& hit : results) {
        if (hit.object != nullptr && hit.object->layer() == uiLayer) {
            return true;
        }
    }
    return false;
}

std::vector<eng::PointerHit> DetectClickOnUI::GetEventSystemRaycastResults() {
    std::vector<eng::PointerHit> results;
    eng::EventSystem* eventSystem = eng::EventSystem::current();
    if (eventSystem == nullptr) {
        return results;
    }
    const eng::Vec2 position = InputHelper::GetClickScreenPos().xy();
    for (eng::IPointerRaycaster* raycaster : eventSystem->raycasters()) {
        // The UI's raycaster can report every element under the point, not just the top one.
        if (auto* graphics = dynamic_cast<eng::GraphicRaycaster*>(raycaster)) {
            for (const eng::UIRaycastResult& hit : graphics->RaycastAll(position)) {
                results.push_back({hit.gameObject, hit.worldPosition, hit.camera});
            }
            continue;
        }
        if (std::optional<eng::PointerHit> hit = raycaster->Raycast(position)) {
            results.push_back(*hit);
        }
    }
    return results;
}

}  // namespace kyv
