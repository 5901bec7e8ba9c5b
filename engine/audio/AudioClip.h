#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
// Clips are shared, read-only once made: sources, voices and the device cache hold them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A sound held in memory: interleaved float PCM samples (-1..1), a sample rate and a
// channel count. A clip may be made later: its name, format and length are known at once,
// its samples are made the first time they are read (by whichever thread reads them first;
// the others wait), so a run that never hears a clip never pays for it.
class AudioClip {
  public:
    static constexpr int kMaxChannels = 8;

    // A clip from interleaved samples. Bad input (no channels, a rate of 0, a sample count
    // that is not a whole number of frames) logs an error and gives nullptr. Samples out of
    // -1..1 are clamped, NaN becomes 0.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                    int sampleRate);
    // A clip of `frames` frames whose samples `make` gives when they are first read. A
    // result of another size is cut or padded with silence (and logged), samples out of
    // -1..1 are clamped. Bad formats give nullptr, as with FromSamples.
    static AudioClipPtr Later(std::string name, int channels, int sampleRate, std::size_t frames,
                              std::function<std::vector<float>()> make);
    // The same sound under another name; its samples are made when either is first read.
    static AudioClipPtr Renamed(const AudioClipPtr& clip, std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    // Samples per second of one channel.
    int frequency() const { return frequency_; }
    // Frames: samples per channel.
    std::size_t samples() const { return frames_; }
    // Seconds.
    float length() const;
    // Interleaved samples, channels() per frame (made now if the clip was made for later).
    const std::vector<float>& data() const;
    // One sample of one channel; 0 outside the clip.
    float Sample(std::size_t frame, int channel = 0) const;

  private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
    AudioClip(std::string name, int channels, int frequency, std::size_t frames,
              std::function<std::vector<float>()> make);

    std::string name_;
    int channels_;
    int frequency_;
    std::size_t frames_;
    // Set until the samples are made; `made_` guards the making.
    mutable std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    mutable std::vector<float> data_;
};

}  // namespace eng
