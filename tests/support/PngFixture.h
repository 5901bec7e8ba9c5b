#pragma once

#include <algorithm>
#include <array>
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

namespace detail {

inline void PutBigEndian32(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// A PNG file: a well-formed 8-bit RGBA header stating `width` x `height`, then one image
// data chunk holding `imageData` (zlib-wrapped filtered rows) as given.
inline std::string PngFile(std::uint32_t width, std::uint32_t height,
                           const std::string& imageData) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    auto chunk = [&bytes](const char* type, const std::string& data) {
        PutBigEndian32(bytes, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = bytes.size();
        bytes += type;
        bytes += data;
        PutBigEndian32(bytes,
                       ChunkCheck(reinterpret_cast<const std::uint8_t*>(bytes.data() + start),
                                  bytes.size() - start));
    };
    std::string header;
    PutBigEndian32(header, width);
    PutBigEndian32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    chunk("IHDR", header);
    chunk("IDAT", imageData);
    chunk("IEND", "");
    return bytes;
}

}  // namespace detail

// A PNG file of a few dozen bytes whose well-formed header (with its check value) states
// `width` x `height` RGBA pixels, followed by an image data chunk that holds almost nothing:
// what a picture bomb looks like to anything that trusts the header.
inline std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
    return detail::PngFile(width, height, std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
}

// A real, decodable PNG picture of `width` x `height` pixels, all of one RGBA colour. The
// rows go uncompressed (zlib's stored blocks), which keeps the writer a few lines long.
inline std::string PngOfColour(std::uint32_t width, std::uint32_t height,
                               std::array<std::uint8_t, 4> rgba) {
    std::string rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back('\0');  // filter: none
        for (std::uint32_t x = 0; x < width; ++x) {
            rows.append(reinterpret_cast<const char*>(rgba.data()), rgba.size());
        }
    }
    std::string wrapped("\x78\x01", 2);
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min<std::size_t>(rows.size() - offset, 0xFFFF);
        const bool last = offset + length == rows.size();
        wrapped.push_back(last ? '\x01' : '\x00');
        for (std::uint32_t value :
             {static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(~length & 0xFFFF)}) {
            wrapped.push_back(static_cast<char>(value & 0xFF));
            wrapped.push_back(static_cast<char>((value >> 8) & 0xFF));
        }
        wrapped.append(rows, offset, length);
        offset += length;
    } while (offset < rows.size());
    std::uint32_t a = 1, b = 0;  // Adler-32 of the uncompressed rows
    for (unsigned char byte : rows) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    detail::PutBigEndian32(wrapped, (b << 16) | a);
    return detail::PngFile(width, height, wrapped);
}

}  // namespace eng::test
