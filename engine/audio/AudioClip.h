#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
// Clips are shared, read-only once made: sources, voices and the device cache hold them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound held in memory: interleaved float PCM samples (-1..1), a sample rate and a
// channel count.
class AudioClip {
  public:
    static constexpr int kMaxChannels = 8;

    // A clip from interleaved samples. Bad input (no channels, a rate of 0, a sample count
    // that is not a whole number of frames) logs an error and gives nullptr. Samples out of
    // -1..1 are clamped, NaN becomes 0.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                    int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Samples per second of one channel.
    int frequency() const { return frequency_; }
    // Frames: samples per channel.
    std::size_t samples() const { return channels_ > 0 ? data_.size() / channels_ : 0; }
    // Seconds.
    float length() const;
    // Interleaved samples, channels() per frame.
    const std::vector<float>& data() const { return data_; }
    // One sample of one channel; 0 outside the clip.
    float Sample(std::size_t frame, int channel = 0) const;

  private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
};

}  // namespace eng
