#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng::detail {

// A decoded picture: 8-bit RGBA, straight alpha, row 0 at the top.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Whether the bytes start with the PNG signature.
bool IsPng(const std::uint8_t* data, std::size_t size);

// Decodes a PNG held in memory into RGBA; false with `error` set when it is damaged or not a
// PNG. Keeps no state between calls, so pictures can be decoded on several threads at once.
bool DecodePng(const std::uint8_t* data, std::size_t size, DecodedImage& image, std::string& error);

}  // namespace eng::detail
