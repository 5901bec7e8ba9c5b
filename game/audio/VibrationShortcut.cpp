/*
 * Plays a haptic on request unless the component's own wait is still running, either straight on
 * the module's haptics or through the module by id.
 */
#include "game/audio/VibrationShortcut.h"

#include "engine/app/Time.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundVibrationUtils.h"
#include "game/audio/VibrationModule.h"
#include "game/core/modules/ModuleProvider.h"

namespace kyv {

void VibrationShortcut::Setup(const std::string& id, eng::HapticPreset hapticType,
                              bool useHapticPreset, float cooldown) {
    hapticID = id;
    presetType = hapticType;
    isUseHapticPreset = useHapticPreset;
    hapticCooldown = cooldown;
}

void VibrationShortcut::PlayVibration() {
    const auto now = static_cast<float>(eng::Time::time());
    if (now < hapticReadyTime) {
        return;
    }
    if (VibrationModule* vibration = ModuleProvider::Get<VibrationModule>()) {
        if (isUseHapticPreset) {
            // The component's own pattern skips the presets' cooldowns, not the setting.
            if (vibration->Save() && vibration->Save()->vibrationOn) {
                vibration->haptics().PlayPreset(presetType);
            }
        } else {
            // The module is given a cooldown of 0; the wait between this component's plays is kept
            // here, in hapticReadyTime.
            vibration->PlayVibration(hapticID, 0);
        }
    }
    // Moved on even when vibration is off: a call at 10 s with a 0.5 s cooldown refuses calls
    // before 10.5 s.
    hapticReadyTime = now + hapticCooldown;
}

std::vector<std::string> VibrationShortcut::GetAudioEvents() {
    return SoundVibrationUtils::GetVibrationEvents();
}

}  // namespace kyv
