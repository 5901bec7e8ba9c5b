#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/content_gen/Themes.h"

namespace content_gen {

// One file of a theme's content, by its address (path relative to the content root).
struct ContentFile {
    std::string address;
    std::vector<std::uint8_t> bytes;
};

// Everything the generator makes of one theme.
struct ThemeContent {
    ThemeSpec spec;
    // The theme record (its addressed sticker set, orders, name and pictures).
    nlohmann::ordered_json levelData;
    std::vector<ContentFile> files;
};

int OrderValue(int position);
std::string ThemeFolder(const ThemeSpec& theme);
// Draws every picture of the theme and writes its records, all in memory.
ThemeContent BuildTheme(const ThemeSpec& theme);

// Writes the files under `root`.
bool WriteContent(const std::filesystem::path& root, const std::vector<ContentFile>& files);
// A zip of the files (fixed times, pictures stored, records deflated), as bytes.
std::vector<std::uint8_t> PackFiles(const std::vector<ContentFile>& files);
std::string Sha256Hex(const std::vector<std::uint8_t>& bytes);
std::string DumpJson(const nlohmann::ordered_json& json);

}  // namespace content_gen
