#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

namespace audio_detail {
struct SdlMixer;
}  // namespace audio_detail

// Voices on the sound device through SDL2_mixer, one mixer channel per voice. The device
// opens at the first voice (or EnsureOpen); when it cannot be opened (no sound device, say)
// a warning is logged once and the backend goes on silently, handing out voice ids that
// sound nothing. Clips are converted to the device's format once and cached while they
// live.
//
// SDL2_mixer's device and channels are process-wide: use one of these per process.
class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view name() const override { return "sdl2_mixer"; }
    VoiceId StartVoice(const VoiceRequest& request) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    void PauseVoice(VoiceId voice) override;
    void ResumeVoice(VoiceId voice) override;
    void StopVoice(VoiceId voice) override;

    // Opens the device if not yet tried; true while it is open.
    bool EnsureOpen();
    bool deviceOpen() const { return open_; }
    // Opening was tried and failed: everything is silent from now on.
    bool silent() const { return failed_; }
    // Voices sounding on the device now (paused ones included).
    int ActiveVoiceCount() const;

  private:
    struct Chunk;
    struct CachedChunk {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<Chunk> chunk;
    };
    struct ChannelSlot {
        VoiceId voice = 0;
        std::shared_ptr<Chunk> chunk;
    };

    std::shared_ptr<Chunk> ChunkFor(const AudioClipPtr& clip);
    int FreeChannel();
    // The channel that still plays this voice, or -1.
    int ChannelOf(VoiceId voice) const;
    void Close();

    // Loaded when the device is first opened.
    const audio_detail::SdlMixer* mixer_ = nullptr;
    bool open_ = false;
    bool failed_ = false;
    int deviceRate_ = 0;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::map<const AudioClip*, CachedChunk> chunks_;
    std::vector<ChannelSlot> channels_;
    std::unordered_map<VoiceId, int> voiceChannels_;
    VoiceId nextId_ = 1;
};

}  // namespace eng
