/*
 * Reads and writes whole files as raw bytes, with failure reported through the return value.
 */
#include "engine/store/TextFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace eng {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return text;
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    std::filesystem::path temporary = file;
    // "a.json" is written as "a.json.tmp" in the same folder, which keeps the rename within one
    // file system.
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream || !stream.write(text.data(), static_cast<std::streamsize>(text.size())) ||
            !stream.flush()) {
            return false;
        }
    }
    // The inner scope has closed the stream by now. The rename also replaces any error left from
    // making the folders; a folder that is really missing has already failed the open.
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace eng
