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
            vibration->PlayVibration(hapticID, 0);
        }
    }
    hapticReadyTime = now + hapticCooldown;
}

std::vector<std::string> VibrationShortcut::GetAudioEvents() {
    return SoundVibrationUtils::GetVibrationEvents();
}

void VibrationButton::InitAwake() {
    VibrationShortcut::InitAwake();
    if (!btn) {
        btn = eng::WeakRef<eng::Button>(GetComponent<eng::Button>());
    }
    if (eng::Button* button = btn.Get()) {
        listener_ = button->onClick().AddListener(
            {static_cast<VibrationShortcut*>(this), &VibrationShortcut::PlayVibration});
    }
}

void VibrationButton::OnDestroy() {
    if (eng::Button* button = btn.Get(); button != nullptr && listener_ != 0) {
        button->onClick().RemoveListener(listener_);
    }
    VibrationShortcut::OnDestroy();
}

void VibrationToggle::InitAwake() {
    VibrationShortcut::InitAwake();
    if (!toggle) {
        toggle = eng::WeakRef<eng::Toggle>(GetComponent<eng::Toggle>());
    }
    if (eng::Toggle* control = toggle.Get()) {
        listener_ = control->onValueChanged().AddListener({this, &VibrationToggle::OnValueChanged});
    }
}

void VibrationToggle::OnDestroy() {
    if (eng::Toggle* control = toggle.Get(); control != nullptr && listener_ != 0) {
        control->onValueChanged().RemoveListener(listener_);
    }
    VibrationShortcut::OnDestroy();
}

void VibrationToggle::OnValueChanged(bool /*value*/) {
    PlayVibration();
}

}  // namespace kyv
