/*
 * Turns RGBA pixels into a PNG image in memory and writes byte or text buffers to disk. Encoding
 * filters the rows, packs them with zlib into a single data chunk, and wraps header, data and end
 * marker with their lengths and checksums. The writers create missing parent folders, replace an
 * existing file, and return false when the file cannot be opened.
 */
#include "tools/content_gen/Png.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace content_gen {

namespace {

// PNG stores its numbers high byte first: 1024 becomes 00 00 04 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but the length counts data alone, so the start is marked
    // after the length is written.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    // Every row uses the "up" filter: flat areas and gradients become runs of small numbers,
    // which the fast compression setting packs well.
    std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = raw.data() + (stride + 1) * static_cast<std::size_t>(y);
        out[0] = 2;
        const std::uint8_t* row = rgba.data() + stride * static_cast<std::size_t>(y);
        // The first row counts as having zeros above it, so its bytes go in unchanged and nothing
        // before the buffer is read.
        if (y == 0) {
            std::copy(row, row + stride, out + 1);
            continue;
        }
        const std::uint8_t* above = row - stride;
        for (std::size_t i = 0; i < stride; ++i) {
            // Differences wrap modulo 256: 10 below 20 is stored as 246, and a reader adds 20 to
            // get 266, which is 10 again.
            out[i + 1] = static_cast<std::uint8_t>(row[i] - above[i]);
        }
    }
    // Goes into compress2 as the buffer's capacity and comes back as the number of bytes used.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 3);
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA), then the standard compression and filter methods and no
    // interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(stream);
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
    return WriteFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace content_gen
