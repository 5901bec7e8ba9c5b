#pragma once

#include <filesystem>
#include <optional>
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
    // Lays the values of `file` over the loaded ones, key by key; keys it does not name
    // keep their values. A missing file changes nothing; one that is not a JSON object
    // logs an error naming the file and changes nothing either (false).
    static bool Overlay(const std::filesystem::path& file);
    // The settings file of the build, then the deployment's override file over it, when
    // there is one. False when the build's file cannot be read or the override is damaged.
    static bool LoadDefault();
    // Where a deployment puts the values that replace the build's (store passwords,
    // endpoints) without touching the tree: $XDG_CONFIG_HOME/mergejar/settings.json, else
    // ~/.config/mergejar/settings.json; nothing when neither variable is set.
    static std::optional<std::filesystem::path> OverrideFile();

    static bool Has(std::string_view key);
    // The text under `key`; the default when absent or not a text.
    static std::string GetString(std::string_view key, const std::string& defaultValue = {});
    // The environment variable `variable` when it is set and not empty (a host started beside
    // the game names itself there), else the text under `key`.
    static std::string GetStringOrEnvironment(std::string_view key, const char* variable);
    // The whole number under `key`; the default when absent or not a whole number.
    static long long GetInt(std::string_view key, long long defaultValue = 0);

    static void Clear();
};

}  // namespace kyv
