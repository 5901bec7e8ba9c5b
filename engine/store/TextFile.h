#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The whole file as bytes; none when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
// Writes the file through a temporary file beside it and a rename, so that a reader never
// sees half a file; its folders are made first. False when it could not be written.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace eng
