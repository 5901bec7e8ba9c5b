/*
 * Builds clips from samples at hand or from a function that makes them on first read. Both
 * factories check the format before a constructor runs, since the constructors use the channel
 * count unchecked. Format and frame count are fixed at construction, so length and range checks
 * work without making samples, while reads pass through a one-time step that makes, sizes and
 * clamps them.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace eng {

// The frame count is read from data before data_ takes its contents. That relies on frames_ being
// declared ahead of data_ in the class, as members are initialised in declaration order.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(data.size() / static_cast<std::size_t>(channels)),
      data_(std::move(data)) {}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::size_t frames,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames),
      make_(std::move(make)) {}

namespace {

bool UsableFormat(const std::string& name, int channels, int sampleRate) {
    if (channels < 1 || channels > AudioClip::kMaxChannels) {
        Log::ErrorF("Audio clip '{}': {} channels is not a usable channel count", name, channels);
        return false;
    }
    if (sampleRate <= 0) {
        Log::ErrorF("Audio clip '{}': sample rate {} is not positive", name, sampleRate);
        return false;
    }
    return true;
}

void ClampSamples(std::vector<float>& samples) {
    for (float& sample : samples) {
        // NaN needs its own test because std::clamp would pass it through unchanged.
        sample = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    }
}

}  // namespace

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                    int sampleRate) {
    if (!UsableFormat(name, channels, sampleRate)) {
        return nullptr;
    }
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        Log::ErrorF("Audio clip '{}': {} samples do not make whole frames of {} channels", name,
                    interleaved.size(), channels);
        return nullptr;
    }
    ClampSamples(interleaved);
    return AudioClipPtr(
        new AudioClip(std::move(name), std::move(interleaved), channels, sampleRate));
}

AudioClipPtr AudioClip::Later(std::string name, int channels, int sampleRate, std::size_t frames,
                              std::function<std::vector<float>()> make) {
    if (!UsableFormat(name, channels, sampleRate) || !make) {
        return nullptr;
    }
    return AudioClipPtr(
        new AudioClip(std::move(name), channels, sampleRate, frames, std::move(make)));
}

AudioClipPtr AudioClip::Renamed(const AudioClipPtr& clip, std::string name) {
    if (!clip) {
        return nullptr;
    }
    // The captured pointer keeps the original clip alive until the new one has copied its samples.
    return Later(std::move(name), clip->channels(), clip->frequency(), clip->samples(),
                 [clip] { return clip->data(); });
}

const std::vector<float>& AudioClip::data() const {
    std::call_once(made_, [this] {
        if (!make_) {
            return;
        }
        // If the function throws, call_once stays open and make_ stays set, so the next reader
        // tries again.
        std::vector<float> samples = make_();
        // Frees whatever the function captured, such as the source clip of a renamed one.
        make_ = nullptr;
        // For example, 100 stereo frames want 200 samples; 150 made samples get 50 zeros appended.
        const std::size_t wanted = frames_ * static_cast<std::size_t>(channels_);
        if (samples.size() != wanted) {
            Log::ErrorF("Audio clip '{}': {} samples were made for {} frames of {} channels", name_,
                        samples.size(), frames_, channels_);
            samples.resize(wanted, 0.0f);
        }
        ClampSamples(samples);
        data_ = std::move(samples);
    });
    return data_;
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(samples()) / frequency_) : 0.0f;
}

float AudioClip::Sample(std::size_t frame, int channel) const {
    // Checked against the stored frame count first, so a read outside the clip does not set off
    // the making of samples.
    if (channel < 0 || channel >= channels_ || frame >= samples()) {
        return 0.0f;
    }
    return data()[frame * channels_ + channel];
}

}  // namespace eng
