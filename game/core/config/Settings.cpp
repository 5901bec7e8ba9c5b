/*
 * Keeps the settings of the process in one shared JSON object and answers typed lookups from it.
 * The default load reads the build's file first and then lays the user's optional override on top,
 * so the override wins key by key. Lookups do not fail: a missing key or a value of another kind
 * gives the caller's default. Until a load succeeds, the store is an empty object.
 */
#include "game/core/config/Settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log/Log.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/json/JsonDepth.h"

namespace kyv {
namespace {

nlohmann::json& Values() {
    // A local static is created on first use, so lookups work even before any load.
    static nlohmann::json values = nlohmann::json::object();
    return values;
}

// The pointer leads into the shared store, so it must not be kept across a load, overlay or clear.
const nlohmann::json* Find(std::string_view key) {
    const nlohmann::json& values = Values();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

// The file as a JSON object; nothing (logged, naming the file only) otherwise. Parsed
// without exceptions so no part of the text can reach an error message.
std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, const char* notFound,
                                         const char* notAnObject) {
    std::error_code ec;
    std::ifstream in;
    // Opening a directory as a stream can succeed on some platforms, so anything but a regular
    // file is reported with the first message. The error code form avoids an exception.
    if (std::filesystem::is_regular_file(file, ec)) {
        in.open(file, std::ios::binary);
    }
    if (!in.is_open() || !in) {
        eng::Log::AlertF(eng::LogLevel::Error, fmt::runtime(notFound), file.string());
        return std::nullopt;
    }
    std::string error;
    std::optional<nlohmann::json> parsed = json::ParseBoundedDocument<nlohmann::json>(in, error);
    // Valid JSON that is not an object, such as a list, is refused as well, because the store is
    // searched by key.
    if (!parsed || !parsed->is_object()) {
        eng::Log::AlertF(eng::LogLevel::Error, fmt::runtime(notAnObject), file.string());
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

bool Settings::Load(const std::filesystem::path& file) {
    // Clearing first means a failed load leaves no settings from an earlier file behind.
    Clear();
    std::optional<nlohmann::json> parsed =
        ReadObject(file, "Settings file not found: {}", "Settings file is not a JSON object: {}");
    if (!parsed) {
        return false;
    }
    Values() = std::move(*parsed);
    return true;
}

bool Settings::Overlay(const std::filesystem::path& file) {
    std::error_code ec;
    // The override is optional, so its absence counts as success.
    if (!std::filesystem::exists(file, ec)) {
        return true;
    }
    std::optional<nlohmann::json> parsed =
        ReadObject(file, "Settings override cannot be read: {}; the build's settings are kept",
                   "Settings override is not a JSON object: {}; the build's settings are kept");
    if (!parsed) {
        return false;
    }
    for (auto& [key, value] : parsed->items()) {
        // Only top-level keys are merged. An override of {"a": {"x": 1}} replaces the whole of
        // "a", including members it does not mention.
        Values()[key] = std::move(value);
    }
    eng::Log::InfoF("Settings override read from {}", file.string());
    return true;
}

std::optional<std::filesystem::path> Settings::OverrideFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty variable counts as unset, so the search moves on to .config under HOME; with
    // neither variable there is no override.
    if (config != nullptr && config[0] != '\0') {
        return std::filesystem::path(config) / "mergejar" / "settings.json";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".config" / "mergejar" / "settings.json";
    }
    return std::nullopt;
}

bool Settings::LoadDefault() {
    if (!Load(AssetPaths::SettingsFile())) {
        return false;
    }
    std::optional<std::filesystem::path> overrideFile = OverrideFile();
    // False here can also mean that only the override failed; the build's settings are then still
    // loaded and usable.
    return !overrideFile || Overlay(*overrideFile);
}

// A key stored as null counts as present, although the typed getters give their default for it.
bool Settings::Has(std::string_view key) {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, const std::string& defaultValue) {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : defaultValue;
}

std::string Settings::GetStringOrEnvironment(std::string_view key, const char* variable) {
    const char* set = std::getenv(variable);
    // A non-empty environment variable wins over the settings; an empty one is ignored.
    return set != nullptr && *set != '\0' ? std::string(set) : GetString(key);
}

long long Settings::GetInt(std::string_view key, long long defaultValue) {
    const nlohmann::json* value = Find(key);
    // Only whole numbers count: 3.0 and "3" both give the default.
    return value != nullptr && value->is_number_integer() ? value->get<long long>() : defaultValue;
}

void Settings::Clear() {
    Values() = nlohmann::json::object();
}

}  // namespace kyv
