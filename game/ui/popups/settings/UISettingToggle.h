#pragma once

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/ui/popups/settings/SettingsToggleType.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace kyv {

// One on/off switch of the settings. A click only raises its setting's event; the owner of
// the setting (the audio or vibration module, the game module for the hint) flips and
// stores it inside the raise, and every toggle refreshes its look from the owner's flag on
// any of the four events, so two toggles of one setting stay in step.
class UISettingToggle : public BaseMono, public IForceInitAwakeUI {
  public:
    SettingsToggleType toggleType = SettingsToggleType::Music;
    eng::WeakRef<eng::Button> button;
    // Shown exactly while the setting is off.
    eng::WeakRef<eng::GameObject> toggleOff;

    void ForceInitAwake(const std::any& data) override;
    void Refresh();
    void OnClickToggle();

    // The owner's flag of `type`; false for a type outside the four.
    static bool IsSettingOn(SettingsToggleType type);

  protected:
    void InitStart() override;

  private:
    bool subscribed_ = false;
};

}  // namespace kyv
