/*
 * Stores a decibel volume per group and computes linear gains from it on demand. Changes by
 * parameter name and by group both end in SetVolumeDb, which clamps, stores and then tells the
 * listener.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace eng {

AudioMixer::AudioMixer() {
    parameters_.emplace("Master", AudioBus::Master);
    parameters_.emplace("Music", AudioBus::Music);
    parameters_.emplace("Effects", AudioBus::Effects);
    parameters_.emplace("Sound", AudioBus::Effects);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        Log::WarningF("Audio mixer has no exposed parameter '{}'", name);
        return false;
    }
    SetVolumeDb(it->second, decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) {
        // The caller's value is left as it was.
        return false;
    }
    decibels = VolumeDb(it->second);
    return true;
}

void AudioMixer::ExposeParameter(std::string name, AudioBus bus) {
    parameters_[std::move(name)] = bus;
}

bool AudioMixer::HasParameter(std::string_view name) const {
    return parameters_.find(name) != parameters_.end();
}

void AudioMixer::SetVolumeDb(AudioBus bus, float decibels) {
    float stored = ClampDecibels(decibels);
    // Compares the clamped value, so asking for 6 dB while at 0 dB changes nothing and the
    // listener is not called.
    if (volumeDb_[Index(bus)] == stored) {
        return;
    }
    volumeDb_[Index(bus)] = stored;
    if (onChange_) {
        onChange_();
    }
}

float AudioMixer::OutputGain(AudioBus bus) const {
    float gain = LinearGain(bus);
    // Master must not be applied to itself. Music at -20 dB (0.1) under Master at -20 dB gives
    // 0.01.
    if (bus != AudioBus::Master) {
        gain *= LinearGain(AudioBus::Master);
    }
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    float clamped = ClampDecibels(decibels);
    // The formula would still give 0.0001 at -80 dB; silence has to be exactly 0.
    if (clamped <= kSilenceDb) {
        return 0.0f;
    }
    return std::pow(10.0f, clamped / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // Written as a negation so that NaN also ends up as silence.
    if (!(gain > 0.0f)) {
        return kSilenceDb;
    }
    return ClampDecibels(20.0f * std::log10(gain));
}

float AudioMixer::ClampDecibels(float decibels) {
    if (std::isnan(decibels)) {
        return kSilenceDb;
    }
    return std::clamp(decibels, kSilenceDb, kFullDb);
}

}  // namespace eng
