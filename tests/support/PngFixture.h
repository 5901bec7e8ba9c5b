#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng::test {

// The check value PNG chunks carry (CRC-32 over the chunk's type and data).
inline std::uint32_t ChunkCheck(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A PNG file of a few dozen bytes whose well-formed header (with its check value) states
// `width` x `height` RGBA pixels, followed by an image data chunk that holds almost nothing:
// what a picture bomb looks like to anything that trusts the header.
inline std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&bytes](const char* type, const std::string& data) {
        auto put32 = [&bytes](std::uint32_t value) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
            }
        };
        put32(static_cast<std::uint32_t>(data.size()));
        const std::size_t start = bytes.size();
        bytes += type;
        bytes += data;
        put32(ChunkCheck(reinterpret_cast<const std::uint8_t*>(bytes.data() + start),
                         bytes.size() - start));
    };
    std::string header;
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            header.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    chunk("IHDR", header);
    chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    chunk("IEND", "");
    return bytes;
}

}  // namespace eng::test
