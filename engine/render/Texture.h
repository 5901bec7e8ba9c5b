#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace eng {

enum class FilterMode { Point, Bilinear };

// An RGBA image held in memory (8 bits per channel, straight alpha, row 0 at the top).
// Renderers upload it on first use and again whenever its version changes. Textures are
// shared: sprites, images and text labels hold them through shared pointers.
class Texture {
  public:
    Texture(int width, int height, std::string name = {});
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});

    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba,
                                           std::string name = {});
    // Decodes an image file (PNG, JPEG…); nullptr with a logged error when it cannot.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // Decodes image bytes held in memory; nullptr with a logged error when they are no image.
    // PNG bytes may be decoded on any thread (other formats on the main thread only).
    static std::shared_ptr<Texture> LoadFromMemory(const std::vector<std::uint8_t>& bytes,
                                                   std::string name = {});
    // Whether LoadFromMemory may decode these bytes off the main thread.
    static bool CanDecodeOnAnyThread(const std::vector<std::uint8_t>& bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique per texture for the life of the process; renderers key their uploads by it.
    std::uint64_t id() const { return id_; }
    // Bumped by every pixel change.
    unsigned version() const { return version_; }

    FilterMode filterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Whether every pixel is fully opaque (alpha 255): worked out on the first ask after a
    // change of the pixels, then kept.
    bool IsOpaque() const;
    // Replaces every pixel; the buffer must hold width × height × 4 bytes.
    void SetPixels(std::vector<std::uint8_t> rgba);
    // Gives the texture a new size and pixels (keeping its id, so uploads are replaced
    // rather than added).
    void Reset(int width, int height, std::vector<std::uint8_t> rgba);
    std::array<std::uint8_t, 4> GetPixel(int x, int y) const;
    void SetPixel(int x, int y, std::array<std::uint8_t, 4> rgba);
    Color GetPixelColor(int x, int y) const;
    // Bilinear sample at texture coordinates (u right, v down, both 0..1), clamped at edges.
    Color Sample(float u, float v) const;

    // Writes the image as PNG; false with a logged error on failure.
    bool SavePng(const std::filesystem::path& file) const;

  private:
    int width_;
    int height_;
    std::string name_;
    std::uint64_t id_;
    unsigned version_ = 1;
    FilterMode filterMode_ = FilterMode::Bilinear;
    std::vector<std::uint8_t> pixels_;
    mutable unsigned opaqueVersion_ = 0;
    mutable bool opaque_ = false;
};

}  // namespace eng
