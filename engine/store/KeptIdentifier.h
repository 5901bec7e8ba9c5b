#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// A random identifier of 32 lower-case hexadecimal digits, drawn from the system's entropy
// (never from the game's seeded random source, so a seeded run draws the same game).
std::string NewRandomIdentifier();

// The identifier kept as the first line of `file`: the stored one when the file holds a
// well-formed identifier, else a new one written there (through a temporary file and a
// rename). None when a new identifier could not be written: it would not survive the run.
std::optional<std::string> KeptRandomIdentifier(const std::filesystem::path& file);

}  // namespace eng
