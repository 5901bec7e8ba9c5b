/*
 * Turns JSON files into configuration objects and caches them by asset name. Load and TryLoad
 * follow the same path: look in the cache, parse the file, create the object, cache it, then let
 * it read its fields. While reading, a ConfigReader can call back into Load or ReadInline for
 * nested configurations, so these methods may run recursively. Failed loads are not cached, so a
 * later request tries the file again.
 */
#include "game/core/config/ConfigAssets.h"

#include <fstream>

#include "engine/log/Log.h"
#include "game/core/config/ConfigReader.h"
#include "game/core/json/JsonDepth.h"

namespace kyv {
namespace {

constexpr const char* kTypeMember = "$type";

}  // namespace

// A null type table is replaced by a default-made one, so types_ can be dereferenced everywhere
// without a check.
ConfigAssets::ConfigAssets(std::filesystem::path directory,
                           std::shared_ptr<const ConfigTypes> types)
    : directory_(std::move(directory)),
      types_(types ? std::move(types) : std::make_shared<const ConfigTypes>()) {}

std::shared_ptr<BaseConfig> ConfigAssets::Cached(const std::string& name) const {
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : it->second;
}

std::optional<nlohmann::json> ConfigAssets::ReadFile(const std::string& name,
                                                     bool logMissing) const {
    const std::filesystem::path file = directory_ / (name + ".json");
    std::ifstream in(file);
    if (!in) {
        if (logMissing) {
            eng::Log::Error("Could not locate config: " + name);
        }
        return std::nullopt;
    }
    std::string error;
    // A document that parses but is not an object, such as a bare list, is refused too, since
    // members are looked up by key afterwards.
    std::optional<nlohmann::json> document = json::ParseBoundedDocument<nlohmann::json>(in, error);
    if (!document || !document->is_object()) {
        eng::Log::ErrorF("Config {} is not a JSON object: {}", name, file.string());
        return std::nullopt;
    }
    return document;
}

// Creates the object without reading any field. An unknown class is still accepted when a fallback
// class is set and the JSON contains its marker member; otherwise the result is null and the error
// names the context.
std::shared_ptr<BaseConfig> ConfigAssets::Make(const nlohmann::json& json,
                                               const std::string& typeName,
                                               const std::string& context) const {
    if (auto made = types_->Create(typeName)) {
        return made;
    }
    const std::string& fallback = types_->fallbackName();
    if (!fallback.empty() && json.contains(types_->fallbackMarker())) {
        eng::Log::InfoF("Config {}: class {} is not known; read as {}", context, typeName,
                        fallback);
        return types_->Create(fallback);
    }
    eng::Log::ErrorF("Config {}: class {} is not known", context, typeName);
    return nullptr;
}

void ConfigAssets::Fill(BaseConfig& config, const nlohmann::json& json, const std::string& name) {
    config.SetAssetName(name);
    // The reader gets this object, so references found inside the asset go through the same cache.
    ConfigReader reader(json, this, name);
    config.Read(reader);
}

std::shared_ptr<BaseConfig> ConfigAssets::Load(const std::string& name) {
    if (auto cached = Cached(name)) {
        return cached;
    }
    std::optional<nlohmann::json> json = ReadFile(name, true);
    if (!json) {
        return nullptr;
    }
    std::string typeName = name;
    // A "$type" that is not a string is ignored, and the asset's name serves as its class name.
    if (auto it = json->find(kTypeMember); it != json->end() && it->is_string()) {
        typeName = it->get<std::string>();
    }
    std::shared_ptr<BaseConfig> config = Make(*json, typeName, name);
    if (!config) {
        return nullptr;
    }
    // Cached before reading, so assets that refer to each other resolve to one instance.
    cache_[name] = config;
    Fill(*config, *json, name);
    return config;
}

// Here the class comes from the type table and the file's "$type" is not consulted. The cache is
// shared with Load, so an asset already loaded under that name is returned as it is.
std::shared_ptr<BaseConfig> ConfigAssets::TryLoad(std::type_index type) {
    const std::string* name = types_->NameOf(type);
    if (name == nullptr) {
        return nullptr;
    }
    if (auto cached = Cached(*name)) {
        return cached;
    }
    std::optional<nlohmann::json> json = ReadFile(*name, false);
    if (!json) {
        return nullptr;
    }
    std::shared_ptr<BaseConfig> config = types_->Create(*name);
    // Cached before its fields are read, as in Load, so a reference back to this name finds this
    // instance instead of reading the file again.
    cache_[*name] = config;
    Fill(*config, *json, *name);
    return config;
}

// The result is neither cached nor given an asset name, so each inline object yields its own
// instance. The context only labels messages.
std::shared_ptr<BaseConfig> ConfigAssets::ReadInline(const nlohmann::json& json,
                                                     const std::string& context,
                                                     const ConfigTypes::Factory& makeDefault) {
    std::shared_ptr<BaseConfig> config;
    if (auto it = json.find(kTypeMember); it != json.end() && it->is_string()) {
        config = Make(json, it->get<std::string>(), context);
    } else if (makeDefault) {
        config = makeDefault();
    } else {
        eng::Log::ErrorF("Config {}: an inline configuration needs its \"$type\"", context);
    }
    if (config) {
        ConfigReader reader(json, this, context);
        config->Read(reader);
    }
    return config;
}

}  // namespace kyv
