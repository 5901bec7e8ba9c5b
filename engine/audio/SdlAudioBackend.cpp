/*
 * Plays voices on SDL2_mixer channels. StartVoice opens the device on demand, fetches or builds
 * the clip's converted chunk, picks a channel and records the pairing twice: the slot names the
 * voice and the map names the channel. The other voice calls go through ChannelOf, which needs
 * both to agree, so an old id cannot touch a channel that has since been reused. Slots and cache
 * share ownership of the chunks, which keeps samples in memory while a channel uses them.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/PcmConversion.h"
#include "engine/audio/detail/SdlMixer.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceChunkSize = 1024;
constexpr int kInitialChannels = 32;

// Maps a gain to the mixer's integer scale: 0.5 gives 64 of 128. NaN is turned into silence first,
// because clamp would let it through and rounding it has no defined result.
int MixerVolume(float gain) {
    float clamped = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

}  // namespace

// A clip in the device's format. The mixer chunk points into `bytes` and does not own it.
struct SdlAudioBackend::Chunk {
    // Must stay allocated and unmoved for as long as the mixer chunk exists, which is why the
    // struct cannot be copied.
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    // Runs before the members are destroyed, so the samples are still there while the mixer lets
    // go of the chunk.
    ~Chunk() {
        if (chunk != nullptr) {
            // A chunk is only made once the mixer is loaded.
            audio_detail::SdlMixer::Load()->FreeChunk(chunk);
        }
    }
};

SdlAudioBackend::SdlAudioBackend() = default;

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

// The outcome sticks: after one failure later calls return false at once, without another attempt
// or warning.
bool SdlAudioBackend::EnsureOpen() {
    if (open_) {
        return true;
    }
    if (failed_) {
        return false;
    }
    auto fail = [this](const char* error) {
        failed_ = true;
        Log::WarningF("Audio device could not be opened, sound is off: {}", error);
        return false;
    };
    std::string missing;
    mixer_ = audio_detail::SdlMixer::Load(&missing);
    if (mixer_ == nullptr) {
        return fail(missing.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return fail(SDL_GetError());
    }
    if (mixer_->OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, kDeviceChannels, kDeviceChunkSize) !=
        0) {
        // Copied before the audio subsystem shuts down, since that call may change SDL's error
        // text.
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(error.c_str());
    }
    // The device may differ from what was requested, so clips are converted to the layout reported
    // here.
    mixer_->QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
    int allocated = mixer_->AllocateChannels(kInitialChannels);
    // Slot index equals mixer channel number; the two counts must grow together.
    channels_.assign(static_cast<std::size_t>(allocated), ChannelSlot{});
    open_ = true;
    return true;
}

void SdlAudioBackend::Close() {
    if (!open_) {
        return;
    }
    // Channel -1 means all channels. Playback halts first, then slots and cache drop their chunks,
    // and the device closes last, so no chunk is freed while it is being mixed.
    mixer_->HaltChannel(-1);
    channels_.clear();
    voiceChannels_.clear();
    chunks_.clear();
    mixer_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// Returns the clip's device-format chunk from the cache, or converts and caches it. Null means
// there is nothing to play, and StartVoice then returns an id without sound.
std::shared_ptr<SdlAudioBackend::Chunk> SdlAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    // Forget conversions of clips that are gone (their address may be reused).
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        // Erasing drops just the cache's reference; a channel still playing the chunk holds its
        // own through its slot.
        it = it->second.clip.expired() ? chunks_.erase(it) : std::next(it);
    }
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) {
        return it->second.chunk;
    }
    auto chunk = std::make_shared<Chunk>();
    std::string error;
    const std::vector<float>& samples = clip->data();
    if (!audio_detail::ConvertPcm(samples.data(), samples.size() * sizeof(float),
                                  {AUDIO_F32SYS, clip->channels(), clip->frequency()},
                                  {deviceFormat_, deviceChannels_, deviceRate_}, chunk->bytes,
                                  &error)) {
        Log::ErrorF("Audio clip '{}' could not be converted for the device: {}", clip->name(),
                    error);
        return nullptr;
    }
    // A clip without samples converts successfully to nothing, so this is no error and is not
    // logged.
    if (chunk->bytes.empty()) {
        return nullptr;
    }
    chunk->chunk =
        mixer_->QuickLoad_RAW(chunk->bytes.data(), static_cast<Uint32>(chunk->bytes.size()));
    if (chunk->chunk == nullptr) {
        Log::ErrorF("Audio clip '{}' could not be handed to the mixer: {}", clip->name(),
                    Mix_GetError());
        return nullptr;
    }
    // The cache refers to the clip weakly, so caching does not keep it alive.
    chunks_[clip.get()] = CachedChunk{clip, chunk};
    return chunk;
}

// Asks the mixer rather than the slots, because a clip that ended by itself leaves its slot
// filled. Paused channels still count as playing and are not taken.
int SdlAudioBackend::FreeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (mixer_->Playing(static_cast<int>(i)) == 0) {
            return static_cast<int>(i);
        }
    }
    // All busy: grow the channel count.
    int wanted = std::max<int>(kInitialChannels, static_cast<int>(channels_.size()) * 2);
    int allocated = mixer_->AllocateChannels(wanted);
    if (allocated <= static_cast<int>(channels_.size())) {
        return -1;
    }
    // The old size is the number of the first added channel: growing from 32 to 64 returns 32.
    int first = static_cast<int>(channels_.size());
    channels_.resize(static_cast<std::size_t>(allocated));
    return first;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannels_.find(voice);
    if (it == voiceChannels_.end()) {
        return -1;
    }
    int channel = it->second;
    // A voice whose channel went to another one fails this check, as the slot then holds a
    // different id.
    if (channel < 0 || channel >= static_cast<int>(channels_.size()) ||
        channels_[static_cast<std::size_t>(channel)].voice != voice) {
        return -1;
    }
    return channel;
}

VoiceId SdlAudioBackend::StartVoice(const VoiceRequest& request) {
    // The id is taken before anything can fail, so the caller gets a unique non-zero one even for
    // a silent voice. Zero marks an empty slot.
    VoiceId id = nextId_++;
    if (!request.clip || !EnsureOpen()) {
        return id;
    }
    std::shared_ptr<Chunk> chunk = ChunkFor(request.clip);
    if (!chunk) {
        return id;
    }
    int channel = FreeChannel();
    if (channel < 0) {
        Log::WarningF("No free audio channel for '{}'", request.clip->name());
        return id;
    }
    ChannelSlot& slot = channels_[static_cast<std::size_t>(channel)];
    if (slot.voice != 0) {
        // The channel's previous voice has ended; its map entry would otherwise stay behind.
        voiceChannels_.erase(slot.voice);
    }
    // Set before playback starts, since the channel keeps its last voice's volume and the first
    // samples would sound at that level.
    mixer_->Volume(channel, MixerVolume(request.gain));
    // A loop count of -1 repeats without end and 0 plays once; the final -1 sets no time limit.
    if (mixer_->PlayChannelTimed(channel, chunk->chunk, request.loop ? -1 : 0, -1) < 0) {
        Log::WarningF("Audio clip '{}' could not be played: {}", request.clip->name(),
                      Mix_GetError());
        slot = ChannelSlot{};
        return id;
    }
    // Storing the chunk here keeps its samples alive while the channel plays. The previous chunk
    // is released only now, when the channel has moved on to the new one.
    slot = ChannelSlot{id, std::move(chunk)};
    voiceChannels_[id] = channel;
    return id;
}

void SdlAudioBackend::SetVoiceGain(VoiceId voice, float gain) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        mixer_->Volume(channel, MixerVolume(gain));
    }
}

void SdlAudioBackend::PauseVoice(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        mixer_->Pause(channel);
    }
}

void SdlAudioBackend::ResumeVoice(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        mixer_->Resume(channel);
    }
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
    // Looked up before the erase, because ChannelOf reads the map.
    int channel = ChannelOf(voice);
    voiceChannels_.erase(voice);
    if (channel >= 0) {
        // Halt before clearing the slot: clearing may free the samples the mixer is reading.
        mixer_->HaltChannel(channel);
        channels_[static_cast<std::size_t>(channel)] = ChannelSlot{};
    }
}

int SdlAudioBackend::ActiveVoiceCount() const {
    int count = 0;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        // A filled slot is not enough, as a voice that ended by itself stays in its slot until the
        // channel is reused.
        if (channels_[i].voice != 0 && mixer_->Playing(static_cast<int>(i)) != 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace eng
