#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kyv {

// The build settings that are addresses or secrets (endpoints, tokens, store passwords),
// read once at start-up from the settings file (AssetPaths::SettingsFile(), a JSON object
// of named values). Values are never logged; code holds none. A missing key reads as the
// caller's default. Main thread only.
class Settings {
  public:
    Settings() = delete;

    // Replaces the settings with the file's. A missing or unreadable file logs an error
    // (naming the file, never its contents) and leaves no settings.
    static bool Load(const std::filesystem::path& file);
    static bool LoadDefault();

    static bool Has(std::string_view key);
    // The text under `key`; the default when absent or not a text.
    static std::string GetString(std::string_view key, const std::string& defaultValue = {});
    // The whole number under `key`; the default when absent or not a whole number.
    static long long GetInt(std::string_view key, long long defaultValue = 0);

    static void Clear();
};

}  // namespace kyv
