#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// The one bound on the pictures the engine decodes: the largest picture the game ships is
// 1024 x 1024, so twice that on each side leaves room for finer art and still caps one
// decoded picture at 16 MiB. A picture whose header states more is refused before a pixel is
// allocated, wherever it comes from (a downloaded pack is refused as a whole for it).
inline constexpr int kMaxPictureSide = 2048;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG's header (its IHDR chunk) states; nothing when the bytes do not start with
// a PNG signature and a whole, well-formed header. Reads 24 bytes at most.
std::optional<PictureSize> ReadPngSize(const std::uint8_t* data, std::size_t size);

// Empty when a picture of that size may be decoded; else why not, for messages.
std::string PictureSizeProblem(PictureSize size);

}  // namespace eng
