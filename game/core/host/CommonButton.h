#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace eng {
class Button;
}  // namespace eng

namespace KYV {

// On a button: a click raises a named event through the controller host, with an empty
// parameter.
class CommonButton : public eng::Component {
  public:
    // The button of this object, looked up once.
    eng::Button* button();
    // Replaces every click handler of the button with one raising `eventName`.
    void SetEvent(std::string_view eventName);
    const std::string& eventName() const { return m_EventName; }

  private:
    void OnClick();

    eng::Button* m_Button = nullptr;
    bool m_ButtonLooked = false;
    std::string m_EventName;
};

}  // namespace KYV
