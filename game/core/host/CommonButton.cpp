/*
 * Wires a UI button so that a click raises the event name last given to SetEvent.
 */
#include "game/core/host/CommonButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/events/EventParam.h"
#include "game/core/host/EventController.h"

namespace KYV {

eng::Button* CommonButton::button() {
    if (!m_ButtonLooked) {
        // Set even when no button is found, so a miss is not looked up again.
        m_ButtonLooked = true;
        m_Button = GetComponent<eng::Button>();
    }
    return m_Button;
}

void CommonButton::SetEvent(std::string_view eventName) {
    m_EventName = std::string(eventName);
    if (eng::Button* target = button()) {
        // Without this, a second SetEvent would make one click raise the event twice.
        target->onClick().RemoveAllListeners();
        target->onClick().AddListener({this, &CommonButton::OnClick});
    }
}

void CommonButton::OnClick() {
    EventController::RaiseEvent(m_EventName, EventParam());
}

}  // namespace KYV
