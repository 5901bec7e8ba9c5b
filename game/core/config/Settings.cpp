#include "game/core/config/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "game/core/config/AssetPaths.h"
#include "game/core/json/JsonDepth.h"

namespace kyv {
namespace {

nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}

const nlohmann::json* Find(std::string_view key) {
    const nlohmann::json& values = Values();
    auto it = values.find(std::string(key));
    return it == values.end() ? nullptr : &*it;
}

}  // namespace

bool Settings::Load(const std::filesystem::path& file) {
    Clear();
    std::ifstream in(file);
    if (!in) {
        eng::Log::ErrorF("Settings file not found: {}", file.string());
        return false;
    }
    // Parse without exceptions so no part of the text can reach an error message.
    std::string error;
    std::optional<nlohmann::json> parsed = json::ParseBoundedDocument<nlohmann::json>(in, error);
    if (!parsed || !parsed->is_object()) {
        eng::Log::ErrorF("Settings file is not a JSON object: {}", file.string());
        return false;
    }
    Values() = std::move(*parsed);
    return true;
}

bool Settings::LoadDefault() {
    return Load(AssetPaths::SettingsFile());
}

bool Settings::Has(std::string_view key) {
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, const std::string& defaultValue) {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : defaultValue;
}

long long Settings::GetInt(std::string_view key, long long defaultValue) {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_number_integer() ? value->get<long long>() : defaultValue;
}

void Settings::Clear() {
    Values() = nlohmann::json::object();
}

}  // namespace kyv
