#pragma once

#include <filesystem>

#include "engine/audio/AudioClip.h"

namespace eng {

// Reads a sound file into a clip named by the file's stem. WAV files are read directly;
// other formats (OGG and whatever else SDL2_mixer decodes) need the audio device open, as
// SDL2_mixer decodes into the device's format. Failure logs an error and gives nullptr.
AudioClipPtr LoadAudioClip(const std::filesystem::path& path);

// Writes a clip as a 16-bit PCM WAV file; false (and a logged error) when it cannot.
bool SaveAudioClipAsWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace eng
