/*
 * Decodes PNG bytes into tightly packed RGBA through libpng's simplified API. Signature, stated
 * size and size limits are checked in that order before libpng is called. The output image is
 * written only after the whole decode has succeeded, so a failure leaves it as it was.
 */
#include "engine/render/detail/PngDecode.h"

#include <png.h>

#include <array>
#include <cstring>

#include "engine/render/PictureLimits.h"

namespace eng::detail {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

bool IsPng(const std::uint8_t* data, std::size_t size) {
    // The length test comes first so that memcmp never reads past a short buffer.
    return size >= kSignature.size() &&
           std::memcmp(data, kSignature.data(), kSignature.size()) == 0;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, DecodedImage& image,
               std::string& error) {
    if (!IsPng(data, size)) {
        error = "not a PNG";
        return false;
    }
    // The size is checked from the header before libpng sees the picture: a picture over the
    // bound is refused rather than allocated (a small file can claim any size).
    const std::optional<PictureSize> stated = ReadPngSize(data, size);
    if (!stated) {
        error = "damaged PNG header";
        return false;
    }
    if (std::string problem = PictureSizeProblem(*stated); !problem.empty()) {
        error = std::move(problem);
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, data, size) == 0) {
        // The message lives inside the png struct, so it is copied out before the struct is freed
        // or goes out of scope.
        error = png.message;
        png_image_free(&png);
        return false;
    }
    // The limits were applied to the stated size, so libpng must agree with it before its own
    // numbers decide the allocation below.
    if (static_cast<int>(png.width) != stated->width ||
        static_cast<int>(png.height) != stated->height) {
        error = "damaged PNG header";
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // A row stride of 0 means rows without padding, matching the buffer of width × height × 4
    // bytes. No background colour is needed because the output keeps its alpha.
    if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
        error = png.message;
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba = std::move(pixels);
    png_image_free(&png);
    return true;
}

}  // namespace eng::detail
