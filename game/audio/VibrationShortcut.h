#pragma once

#include <string>
#include <vector>

#include "engine/audio/Haptics.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
// Toggle.h uses Graphic without including it.
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/core/base/BaseMono.h"

namespace kyv {

// Vibrates from a scene object, at most once per `hapticCooldown`; its operations may be
// bound to UI events. With `isUseHapticPreset` it plays its own pattern, otherwise the
// module's preset of `hapticID`; either way only while vibration is on.
class VibrationShortcut : public BaseMono {
  public:
    std::string hapticID;
    eng::HapticPreset presetType = eng::HapticPreset::LightImpact;
    bool isUseHapticPreset = false;
    float hapticCooldown = 0.0f;

    void Setup(const std::string& id, eng::HapticPreset hapticType, bool useHapticPreset,
               float cooldown);
    void PlayVibration();
    static std::vector<std::string> GetAudioEvents();

  private:
    float hapticReadyTime = 0.0f;
};

// Vibrates on every click of its button (the button on its own object when none is set).
class VibrationButton : public VibrationShortcut {
  public:
    eng::WeakRef<eng::Button> btn;

  protected:
    void InitAwake() override;
    void OnDestroy() override;

  private:
    eng::UIEvent<>::ListenerId listener_ = 0;
};

// Vibrates on every change of its toggle, whatever the new value.
class VibrationToggle : public VibrationShortcut {
  public:
    eng::WeakRef<eng::Toggle> toggle;

  protected:
    void InitAwake() override;
    void OnDestroy() override;

  private:
    void OnValueChanged(bool value);
    eng::UIEvent<bool>::ListenerId listener_ = 0;
};

}  // namespace kyv
