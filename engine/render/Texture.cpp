/*
 * Keeps RGBA images in main memory and moves them between files, encoded bytes and pixel buffers.
 * Files and non-PNG bytes are decoded by SDL_image and repacked through FromSurface, while PNG
 * bytes held in memory take the separate decoder. The buffer is sized from the clamped width and
 * height, and the pixel accessors index by those same values. Writes to the pixels raise the
 * version, which the cached opacity answer is checked against.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/detail/PngDecode.h"

namespace eng {
namespace {

// Ids start at 1 and come from an atomic counter, because textures may be created on several
// threads at once. Relaxed order is enough: the ids must only differ, not order other memory.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Copies any SDL surface into a tightly packed RGBA buffer.
std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name) {
    // Converting first means the copy below deals with one layout only, bytes in R, G, B, A order.
    // The caller still owns the surface passed in; only the converted copy is freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        Log::ErrorF("Texture {}: cannot convert image: {}", name, SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because a surface's pitch may exceed width × 4, and that padding
    // must not end up in the packed buffer.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = Texture::Create(rgba->w, rgba->h, std::move(pixels), std::move(name));
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace

// Sizes below 1 become 1, so a 0x0 request yields one transparent black pixel and the clamping in
// GetPixel always has a valid range. The buffer is sized from the members, not the parameters,
// which relies on width_ and height_ being declared before pixels_.
Texture::Texture(int width, int height, std::string name)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      name_(std::move(name)),
      id_(NextTextureId()),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : Texture(width, height, std::move(name)) {
    SetPixels(std::move(rgba));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(name));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba,
                                         std::string name) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        Log::ErrorF("Cannot load image {}: {}", file.string(), IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(surface, file.stem().string());
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const std::vector<std::uint8_t>& bytes,
                                                 std::string name) {
    if (bytes.empty()) {
        Log::ErrorF("Cannot decode image {}: no data", name);
        return nullptr;
    }
    // PNG bytes are handled before any SDL call, which is what lets them be decoded off the main
    // thread.
    if (detail::IsPng(bytes.data(), bytes.size())) {
        detail::DecodedImage image;
        std::string error;
        if (!detail::DecodePng(bytes.data(), bytes.size(), image, error)) {
            Log::ErrorF("Cannot decode image {}: {}", name, error);
            return nullptr;
        }
        return Create(image.width, image.height, std::move(image.rgba), std::move(name));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL_image, which closes it on failure too. The stream only refers
    // to the bytes, so they must stay alive until the decoding is done.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        Log::ErrorF("Cannot decode image {}: {}", name, IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(surface, std::move(name));
    SDL_FreeSurface(surface);
    return texture;
}

bool Texture::CanDecodeOnAnyThread(const std::vector<std::uint8_t>& bytes) {
    return detail::IsPng(bytes.data(), bytes.size());
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    std::size_t expected = static_cast<std::size_t>(width_) * height_ * 4;
    // A buffer of the wrong size is logged but still used: a short one is filled up with
    // transparent black and a long one is cut off. Either way pixels_ keeps exactly width × height
    // × 4 bytes, which the unchecked indexing elsewhere depends on.
    if (rgba.size() != expected) {
        Log::ErrorF("Texture {}: {} bytes given for a {}x{} image", name_, rgba.size(), width_,
                    height_);
        rgba.resize(expected, 0);
    }
    pixels_ = std::move(rgba);
    ++version_;
}

void Texture::Reset(int width, int height, std::vector<std::uint8_t> rgba) {
    // The size must be set before SetPixels, which checks the buffer against it and raises the
    // version.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    SetPixels(std::move(rgba));
}

bool Texture::IsOpaque() const {
    // opaqueVersion_ starts at 0 and version_ at 1, so the first call scans. The scan reads each
    // fourth byte from index 3, the alpha, and stops at the first one that isn't 255.
    if (opaqueVersion_ != version_) {
        opaque_ = !pixels_.empty();
        for (std::size_t i = 3; i < pixels_.size() && opaque_; i += 4) {
            opaque_ = pixels_[i] == 255;
        }
        opaqueVersion_ = version_;
    }
    return opaque_;
}

std::array<std::uint8_t, 4> Texture::GetPixel(int x, int y) const {
    // Reads outside the image return the nearest edge pixel, which Sample needs for its
    // neighbours; SetPixel ignores such positions instead.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, std::array<std::uint8_t, 4> rgba) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    std::copy(rgba.begin(), rgba.end(), p);
    ++version_;
}

Color Texture::GetPixelColor(int x, int y) const {
    auto p = GetPixel(x, y);
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

Color Texture::Sample(float u, float v) const {
    // Texel centres lie at half positions, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, an
    // even blend of texels 1 and 2; point filtering adds the half back and takes texel 2. At u =
    // 0, fx is -0.5 and both neighbours clamp to texel 0.
    float fx = u * width_ - 0.5f;
    float fy = v * height_ - 0.5f;
    if (filterMode_ == FilterMode::Point) {
        return GetPixelColor(static_cast<int>(std::floor(fx + 0.5f)),
                             static_cast<int>(std::floor(fy + 0.5f)));
    }
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0;
    float ty = fy - y0;
    auto lerp = [](Color a, Color b, float t) { return Color::Lerp(a, b, t); };
    Color top = lerp(GetPixelColor(x0, y0), GetPixelColor(x0 + 1, y0), tx);
    Color bottom = lerp(GetPixelColor(x0, y0 + 1), GetPixelColor(x0 + 1, y0 + 1), tx);
    return lerp(top, bottom, ty);
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    // The surface borrows pixels_ without copying, so freeing it leaves the buffer alone. The
    // const_cast is there because SDL takes a non-const pointer; saving only reads from it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_,
                                           height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::ErrorF("Cannot write {}: {}", file.string(), SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Log::ErrorF("Cannot write {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace eng
