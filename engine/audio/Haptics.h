#pragma once

#include <optional>
#include <string_view>

namespace eng {

// The haptic patterns a device offers: selection ticks, notification patterns and impacts
// of five strengths.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// The preset's name as configuration writes it ("LightImpact"), and back; nullopt for an
// unknown name.
std::string_view HapticPresetName(HapticPreset preset);
std::optional<HapticPreset> HapticPresetFromName(std::string_view name);

// The device's haptics: initialise once, play a preset pattern, stop whatever plays, and
// hear the application's focus changes.
class Haptics {
  public:
    virtual ~Haptics() = default;

    virtual void Initialize() = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void Stop() = 0;
    virtual void SetApplicationFocus(bool focused) = 0;
    // False where the device has no vibration motor.
    virtual bool IsSupported() const = 0;
};

}  // namespace eng
