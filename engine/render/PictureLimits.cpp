/*
 * Reads the dimensions a PNG header states and judges them against the size limit, so a picture
 * can be refused before it is decoded. ReadPngSize passes on a size of zero or one far over the
 * limit; PictureSizeProblem is the step that rejects those.
 */
#include "engine/render/PictureLimits.h"

#include <fmt/format.h>

#include <array>
#include <cstring>

namespace eng {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, the header chunk's length (13) and type, then width and height.
constexpr std::size_t kHeaderBytes = 24;

// The highest byte comes first, so 0, 0, 4, 0 reads as 1024. Each byte is widened to unsigned
// before its shift, which keeps a top byte of 0x80 or more from overflowing a signed int.
std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

}  // namespace

std::optional<PictureSize> ReadPngSize(const std::uint8_t* data, std::size_t size) {
    // The length test must come before the others, which read into the buffer.
    if (data == nullptr || size < kHeaderBytes ||
        std::memcmp(data, kSignature.data(), kSignature.size()) != 0 || BigEndian(data + 8) != 13 ||
        std::memcmp(data + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian(data + 16);
    const std::uint32_t height = BigEndian(data + 20);
    // PNG sizes are at most 2^31 - 1; anything larger is no PNG.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::string PictureSizeProblem(PictureSize size) {
    if (size.width <= 0 || size.height <= 0) {
        return fmt::format("picture size {}x{} is empty", size.width, size.height);
    }
    if (size.width > kMaxPictureSide || size.height > kMaxPictureSide) {
        return fmt::format("picture size {}x{} is over the limit of {}x{}", size.width, size.height,
                           kMaxPictureSide, kMaxPictureSide);
    }
    return {};
}

}  // namespace eng
