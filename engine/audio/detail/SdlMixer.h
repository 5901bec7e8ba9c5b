#pragma once

#include <SDL_mixer.h>

#include <string>

namespace eng::audio_detail {

// The SDL_mixer functions the engine calls, looked up in the library the first time sound
// is played or an encoded sound file is read, instead of linked: a run that never opens the
// sound device (a headless one) loads neither the mixer nor the codec and sound-server
// libraries it brings (with libnotify's, some twenty of the program's 125), and does not
// pay for relocating them at start-up.
struct SdlMixer {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;

    // The mixer, loaded by the first call on any thread and kept for the rest of the run;
    // nullptr, with the reason in `error`, when the library or one of its functions is
    // missing.
    static const SdlMixer* Load(std::string* error = nullptr);
};

}  // namespace eng::audio_detail
