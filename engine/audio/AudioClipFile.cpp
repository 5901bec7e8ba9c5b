/*
 * Loads sound files into float clips and saves clips as 16-bit WAV. Loading picks a decoder by
 * file extension; both decoders pass their raw PCM and its layout to one shared conversion, then
 * free their buffer once the samples have been copied out. Saving assembles the whole file in
 * memory, lowest byte first, and writes it in one go.
 */
#include "engine/audio/AudioClipFile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/audio/PcmConversion.h"
#include "engine/audio/detail/SdlMixer.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

AudioClipPtr ClipFromPcm(const std::filesystem::path& path, const void* bytes, std::size_t length,
                         const audio_detail::PcmLayout& layout) {
    std::vector<std::uint8_t> converted;
    std::string error;
    // Only the sample format is to change; rate and channels are passed on as they came.
    // AUDIO_F32SYS is float in the machine's own byte order, which lets the bytes be copied
    // straight into floats below.
    if (!audio_detail::ConvertPcm(bytes, length, layout,
                                  {AUDIO_F32SYS, layout.channels, layout.rate}, converted,
                                  &error)) {
        Log::ErrorF("Audio file '{}' could not be converted: {}", path.string(), error);
        return nullptr;
    }
    std::vector<float> samples(converted.size() / sizeof(float));
    std::memcpy(samples.data(), converted.data(), samples.size() * sizeof(float));
    return AudioClip::FromSamples(path.stem().string(), std::move(samples), layout.channels,
                                  layout.rate);
}

AudioClipPtr LoadWav(const std::filesystem::path& path) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &length) == nullptr) {
        Log::ErrorF("Audio file '{}' could not be read: {}", path.string(), SDL_GetError());
        return nullptr;
    }
    AudioClipPtr clip = ClipFromPcm(path, buffer, length, {spec.format, spec.channels, spec.freq});
    // The buffer belongs to SDL and is released whether or not the conversion gave a clip.
    SDL_FreeWAV(buffer);
    return clip;
}

AudioClipPtr LoadThroughMixer(const std::filesystem::path& path) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    const audio_detail::SdlMixer* mixer = audio_detail::SdlMixer::Load();
    // QuerySpec gives 0 while no device is open. Its rate, format and channels are needed below,
    // since they describe the decoded chunk rather than the file.
    if (mixer == nullptr || mixer->QuerySpec(&rate, &format, &channels) == 0) {
        Log::ErrorF("Audio file '{}' needs the audio device open to be decoded", path.string());
        return nullptr;
    }
    mixer->Init(MIX_INIT_OGG);
    // The final 1 makes the mixer close the SDL stream itself, also when decoding fails.
    Mix_Chunk* chunk = mixer->LoadWAV_RW(SDL_RWFromFile(path.string().c_str(), "rb"), 1);
    if (chunk == nullptr) {
        Log::ErrorF("Audio file '{}' could not be read: {}", path.string(), Mix_GetError());
        return nullptr;
    }
    AudioClipPtr clip = ClipFromPcm(path, chunk->abuf, chunk->alen, {format, channels, rate});
    mixer->FreeChunk(chunk);
    return clip;
}

// Shifts rather than copies memory, so the output is the same on any machine: 44100 (0xAC44) in
// four bytes becomes 44 AC 00 00.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

AudioClipPtr LoadAudioClip(const std::filesystem::path& path) {
    // With an error code, a failing file system query counts as a missing file instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::ErrorF("Audio file '{}' does not exist", path.string());
        return nullptr;
    }
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".wav" ? LoadWav(path) : LoadThroughMixer(path);
}

bool SaveAudioClipAsWav(const AudioClip& clip, const std::filesystem::path& path) {
    const std::uint32_t channels = static_cast<std::uint32_t>(clip.channels());
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.frequency());
    // Two bytes per sample: 1000 stereo frames are 2000 samples, so 4000 bytes.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.data().size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the first 8 of the 44 header bytes: 4000 data bytes give 4036.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // integer PCM
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    PutLe(out, rate * channels * 2, 4);
    PutLe(out, channels * 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (float sample : clip.data()) {
        // Scaling by 32767 keeps both ends in 16-bit range: 1 becomes 32767, -1 becomes -32767 and
        // 0.5 rounds to 16384.
        auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutLe(out, static_cast<std::uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state too, so this test covers both steps.
    if (!file) {
        Log::ErrorF("Audio file '{}' could not be written", path.string());
        return false;
    }
    return true;
}

}  // namespace eng
