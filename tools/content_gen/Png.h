#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content_gen {

// Encodes straight-alpha RGBA pixels as a PNG file image (8-bit RGBA, no interlace). The
// bytes depend only on the pixels, so the same picture always gives the same file.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height);

bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
bool WriteFile(const std::filesystem::path& file, const std::string& text);

}  // namespace content_gen
