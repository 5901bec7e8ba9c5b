#pragma once

#include <string>
#include <vector>

#include "engine/audio/Haptics.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// One authored haptic: its vibration id and the device pattern it plays. The clip fields
// are carried for the editor; playback uses the preset pattern alone.
struct VibrationPreset {
    std::string vibrationID;
    bool isPlayPresetType = true;
    eng::HapticPreset presetType = eng::HapticPreset::LightImpact;
    bool isPlayHapticClip = false;
    std::string hapticClip;
    // Seconds of scaled time since start before which a play is refused.
    float readyTime = 0.0f;

    static std::vector<std::string> GetHapticEvents();
};

// The vibration module's configuration: presets written as
// {"vibrationID", "presetType": "LightImpact" | …, "isPlayPresetType", "isPlayHapticClip",
// "hapticClip"}.
class VibrationModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(VibrationModuleConfig, "_KYV.VibrationModuleConfig")

    std::vector<VibrationPreset> vibrationPresets;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
