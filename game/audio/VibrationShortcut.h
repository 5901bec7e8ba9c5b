#pragma once

#include <string>
#include <vector>

#include "engine/audio/Haptics.h"
#include "game/audio/ShortcutTriggers.h"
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

// Vibrates on every click of its button, or on every change of its toggle.
using VibrationButton = ShortcutButton<VibrationShortcut, &VibrationShortcut::PlayVibration>;
using VibrationToggle = ShortcutToggle<VibrationShortcut, &VibrationShortcut::PlayVibration>;

}  // namespace kyv
