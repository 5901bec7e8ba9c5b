/*
 * Opens the SDL_mixer library at run time and fills a table with the addresses of its functions.
 * The library handle and the table live in one static object, so the first call to Load does the
 * work and later calls get the same pointer or the same failure.
 */
#include "engine/audio/detail/SdlMixer.h"

#include "engine/core/LoadedLibrary.h"

#ifndef MJ_SDL_MIXER_LIBRARY
#define MJ_SDL_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace eng::audio_detail {
namespace {

struct LoadedMixer {
    LoadedLibrary library{MJ_SDL_MIXER_LIBRARY};
    SdlMixer functions;

    LoadedMixer() {
        SdlMixer& m = functions;
        library.Find(m.Init, "Mix_Init");
        library.Find(m.OpenAudio, "Mix_OpenAudio");
        library.Find(m.CloseAudio, "Mix_CloseAudio");
        library.Find(m.QuerySpec, "Mix_QuerySpec");
        library.Find(m.AllocateChannels, "Mix_AllocateChannels");
        library.Find(m.LoadWAV_RW, "Mix_LoadWAV_RW");
        library.Find(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        library.Find(m.FreeChunk, "Mix_FreeChunk");
        library.Find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
        library.Find(m.Volume, "Mix_Volume");
        library.Find(m.Pause, "Mix_Pause");
        library.Find(m.Resume, "Mix_Resume");
        library.Find(m.HaltChannel, "Mix_HaltChannel");
        library.Find(m.Playing, "Mix_Playing");
    }
};

}  // namespace

const SdlMixer* SdlMixer::Load(std::string* error) {
    // C++ runs the constructor of a local static once; threads that arrive meanwhile wait for it.
    static const LoadedMixer loaded;
    // The lookups are not checked one by one; this test decides for the whole table.
    if (!loaded.library.ok()) {
        if (error != nullptr) {
            *error = "the sound mixer is missing: " + loaded.library.error();
        }
        return nullptr;
    }
    return &loaded.functions;
}

}  // namespace eng::audio_detail
