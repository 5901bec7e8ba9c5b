#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                    int sampleRate) {
    if (channels < 1 || channels > kMaxChannels) {
        Log::ErrorF("Audio clip '{}': {} channels is not a usable channel count", name, channels);
        return nullptr;
    }
    if (sampleRate <= 0) {
        Log::ErrorF("Audio clip '{}': sample rate {} is not positive", name, sampleRate);
        return nullptr;
    }
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        Log::ErrorF("Audio clip '{}': {} samples do not make whole frames of {} channels", name,
                    interleaved.size(), channels);
        return nullptr;
    }
    for (float& sample : interleaved) {
        sample = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    }
    return AudioClipPtr(
        new AudioClip(std::move(name), std::move(interleaved), channels, sampleRate));
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples()) / frequency_) : 0.0f;
}

float AudioClip::Sample(std::size_t frame, int channel) const {
    if (channel < 0 || channel >= channels_ || frame >= samples()) {
        return 0.0f;
    }
    return data_[frame * channels_ + channel];
}

}  // namespace eng
