/*
 * Chooses between touch and mouse for the pointer position; the world lookup builds on that
 * choice, whereas the held-button check asks only for mouse button 0.
 */
#include "game/core/input/InputHelper.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace kyv {

bool InputHelper::IsClickDown() {
    return eng::Input::GetMouseButton(0);
}

eng::Vec3 InputHelper::GetClickScreenPos() {
    if (eng::Input::touchCount() > 0) {
        return eng::Vec3(eng::Input::GetTouch(0).position, 0.0f);
    }
    return eng::Input::mousePosition();
}

eng::Vec3 InputHelper::GetClickWorldPos(const eng::Camera& camera) {
    return camera.ScreenToWorldPoint(GetClickScreenPos());
}

}  // namespace kyv
