#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng::audio_detail {

// A PCM layout as SDL names it: sample format (an SDL_AudioFormat), channels, rate.
struct PcmLayout {
    std::uint16_t format = 0;
    int channels = 0;
    int rate = 0;
};

// Converts a block of PCM bytes from one layout to another (format, channel count and
// rate) through an SDL audio stream. Returns false, with the SDL error text in `error`, when
// SDL cannot convert between the two.
bool ConvertPcm(const void* bytes, std::size_t length, const PcmLayout& from, const PcmLayout& to,
                std::vector<std::uint8_t>& out, std::string* error = nullptr);

}  // namespace eng::audio_detail
