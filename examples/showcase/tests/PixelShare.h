#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace showcase {

// The board camera's background colour in the showcase.
inline constexpr std::array<std::uint8_t, 4> kSkyColor{120, 200, 255, 255};

// Share of the RGBA pixels in rows [firstRow, endRow) of an image `width` pixels wide whose
// colour is clearly unlike `background`. The whole image when no rows are given.
inline double ShareOfPixelsUnlike(const std::vector<std::uint8_t>& rgba,
                                  std::array<std::uint8_t, 4> background, int width = 0,
                                  int firstRow = 0, int endRow = -1) {
    std::size_t begin = 0;
    std::size_t end = rgba.size();
    if (width > 0) {
        begin = static_cast<std::size_t>(firstRow) * static_cast<std::size_t>(width) * 4;
        if (endRow >= 0) {
            end = std::min(end,
                           static_cast<std::size_t>(endRow) * static_cast<std::size_t>(width) * 4);
        }
    }
    if (begin >= end) {
        return 0.0;
    }
    std::size_t differ = 0;
    for (std::size_t i = begin; i + 3 < end; i += 4) {
        if (std::abs(rgba[i] - background[0]) + std::abs(rgba[i + 1] - background[1]) +
                std::abs(rgba[i + 2] - background[2]) >
            24) {
            ++differ;
        }
    }
    return static_cast<double>(differ) / static_cast<double>((end - begin) / 4);
}

}  // namespace showcase
