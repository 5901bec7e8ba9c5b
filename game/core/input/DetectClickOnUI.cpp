#include "game/core/input/DetectClickOnUI.h"

#include <optional>

#include "engine/input/EventSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/input/InputHelper.h"

namespace kyv {

bool DetectClickOnUI::IsPointerOverUIElement() {
    eng::EventSystem* eventSystem = eng::EventSystem::current();
    if (eventSystem == nullptr) {
        return false;
    }
    // The pointer goes to what is drawn on top: a canvas behind a board piece under the
    // pointer is not "over the UI", a popup drawn above it is.
    if (!eventSystem->IsPointerOverUIElement(InputHelper::GetClickScreenPos().xy())) {
        return false;
    }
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
    // The event system's ranking: the topmost hit of each raycaster, drawn on top first.
    std::optional<eng::PointerHit> topWorldHit;
    for (const eng::EventSystem::RaycastResult& ranked : eventSystem->RaycastAll(position)) {
        if (!ranked.raycaster->IsUserInterface()) {
            topWorldHit = ranked.hit;
            break;
        }
    }
    // Every UI element drawn above that world hit (the UI's raycaster can report all of
    // them, not just the top one), then the world hit, which hides whatever lies below it.
    for (eng::IPointerRaycaster* raycaster : eventSystem->raycasters()) {
        auto* graphics = dynamic_cast<eng::GraphicRaycaster*>(raycaster);
        if (graphics == nullptr) {
            continue;
        }
        for (const eng::UIRaycastResult& hit : graphics->RaycastAll(position)) {
            if (topWorldHit && !eng::DrawnBefore(topWorldHit->order, hit.order)) {
                continue;
            }
            results.push_back({hit.gameObject, hit.worldPosition, hit.camera, hit.order});
        }
    }
    if (topWorldHit) {
        results.push_back(*topWorldHit);
    }
    return results;
}

}  // namespace kyv
