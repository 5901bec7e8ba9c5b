#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioBus.h"

namespace eng {

// The audio mixer: a volume per group in decibels, reached through exposed parameter names.
// -80 dB (and anything lower) is silence, 0 dB is full volume; the linear gain of a group
// is 10^(dB/20). Values above 0 dB are clamped to 0 dB: the output cannot go above full
// scale without clipping, so the mixer never amplifies. A group plays at its own gain times
// the Master group's gain.
//
// Exposed from the start: "Master" (Master), "Music" (Music), "Effects" and its alias
// "Sound" (both the Effects group).
class AudioMixer {
  public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kFullDb = 0.0f;

    AudioMixer();

    // Sets the group behind an exposed parameter; false (and a logged warning) when no
    // parameter has this name. NaN is taken as silence.
    bool SetFloat(std::string_view name, float decibels);
    // Reads the group's volume behind an exposed parameter; false when there is none.
    bool GetFloat(std::string_view name, float& decibels) const;
    // Exposes (or re-points) a parameter name onto a group.
    void ExposeParameter(std::string name, AudioBus bus);
    bool HasParameter(std::string_view name) const;

    float VolumeDb(AudioBus bus) const { return volumeDb_[Index(bus)]; }
    void SetVolumeDb(AudioBus bus, float decibels);
    // The group's own linear gain.
    float LinearGain(AudioBus bus) const { return DecibelsToGain(VolumeDb(bus)); }
    // What a source routed to `bus` is multiplied by: the group's gain times Master's.
    float OutputGain(AudioBus bus) const;

    // 10^(dB/20), 0 at or below -80 dB, 1 at or above 0 dB.
    static float DecibelsToGain(float decibels);
    // The inverse: 20·log10(gain), -80 dB for a gain of 0 (or less), 0 dB for 1 (or more).
    static float GainToDecibels(float gain);
    // The stored form of a volume: clamped to -80..0, NaN as -80.
    static float ClampDecibels(float decibels);

    // Called after every change of a group's volume (the audio system re-applies gains).
    void SetChangeListener(std::function<void()> listener) { onChange_ = std::move(listener); }

  private:
    static constexpr std::size_t Index(AudioBus bus) { return static_cast<std::size_t>(bus); }

    std::array<float, 3> volumeDb_{kFullDb, kFullDb, kFullDb};
    std::map<std::string, AudioBus, std::less<>> parameters_;
    std::function<void()> onChange_;
};

}  // namespace eng
