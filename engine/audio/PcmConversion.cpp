/*
 * Runs a whole PCM block through a temporary SDL audio stream: feed the input, flush, then read
 * the result in one go. The output vector is cleared first, and empty input succeeds with empty
 * output.
 */
#include "engine/audio/PcmConversion.h"

#include <SDL.h>

#include <memory>

namespace eng::audio_detail {

bool ConvertPcm(const void* bytes, std::size_t length, const PcmLayout& from, const PcmLayout& to,
                std::vector<std::uint8_t>& out, std::string* error) {
    out.clear();
    if (length == 0) {
        return true;
    }
    // The deleter frees the stream on each return path, failures included.
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(from.format, static_cast<Uint8>(from.channels), from.rate, to.format,
                           static_cast<Uint8>(to.channels), to.rate),
        &SDL_FreeAudioStream);
    auto fail = [&] {
        if (error != nullptr) {
            *error = SDL_GetError();
        }
        return false;
    };
    if (!stream) {
        return fail();
    }
    // Feed in slices: SDL takes an int length.
    const auto* cursor = static_cast<const std::uint8_t*>(bytes);
    std::size_t left = length;
    constexpr std::size_t kSlice = 1u << 20;
    while (left > 0) {
        std::size_t slice = std::min(left, kSlice);
        if (SDL_AudioStreamPut(stream.get(), cursor, static_cast<int>(slice)) != 0) {
            return fail();
        }
        cursor += slice;
        left -= slice;
    }
    // The stream can hold back samples while it waits for more input; flushing pushes out this
    // tail, which would otherwise be missing from the end.
    if (SDL_AudioStreamFlush(stream.get()) != 0) {
        return fail();
    }
    int available = SDL_AudioStreamAvailable(stream.get());
    out.resize(static_cast<std::size_t>(std::max(0, available)));
    int got = available > 0 ? SDL_AudioStreamGet(stream.get(), out.data(), available) : 0;
    if (got < 0) {
        return fail();
    }
    // Trims the buffer to the bytes really delivered.
    out.resize(static_cast<std::size_t>(got));
    return true;
}

}  // namespace eng::audio_detail
