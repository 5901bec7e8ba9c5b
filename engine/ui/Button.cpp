/*
 * Invokes onClick_ only while the button is interactable, and marks a pointer click used only
 * then.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData& data) {
    if (Press()) {
        data.used = true;
    }
}

bool Button::Press() {
    if (!IsInteractable()) {
        return false;
    }
    onClick_.Invoke();
    return true;
}

}  // namespace eng
