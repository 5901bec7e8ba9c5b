#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>

#include "game/core/config/BaseConfig.h"
#include "game/core/config/ConfigTypes.h"

namespace kyv {

// Reads configuration assets from a folder of JSON files, one per asset
// (<folder>/<name>.json), and keeps each asset it read, so every reference to an asset
// gets the one instance. Reading does not register anything; Init() does.
class ConfigAssets {
  public:
    ConfigAssets(std::filesystem::path directory, std::shared_ptr<const ConfigTypes> types);

    // The asset of that name, read on first use. Its class is its "$type" member, else its
    // name. A missing file logs "Could not locate config: " + name; nothing is returned for
    // a missing, unreadable or unknown asset.
    std::shared_ptr<BaseConfig> Load(const std::string& name);
    template <typename T>
    std::shared_ptr<T> LoadAs(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Load(name));
    }
    // T's own asset (named by its class), or nothing when there is none; logs nothing for a
    // missing file.
    template <typename T>
    std::shared_ptr<T> TryLoad() {
        if (auto cached = Cached(T::kConfigName)) {
            return std::dynamic_pointer_cast<T>(cached);
        }
        std::optional<nlohmann::json> json = ReadFile(T::kConfigName, false);
        if (!json) {
            return nullptr;
        }
        auto config = std::make_shared<T>();
        cache_[T::kConfigName] = config;
        Fill(*config, *json, T::kConfigName);
        return config;
    }
    // The type-erased form, for a registered class.
    std::shared_ptr<BaseConfig> TryLoad(std::type_index type);

    // A configuration written inside another asset: of the class its "$type" names, else
    // made by `makeDefault`; nothing for an unknown class.
    std::shared_ptr<BaseConfig> ReadInline(const nlohmann::json& json, const std::string& context,
                                           const ConfigTypes::Factory& makeDefault);

    const std::filesystem::path& directory() const { return directory_; }
    const ConfigTypes& types() const { return *types_; }

  private:
    std::shared_ptr<BaseConfig> Cached(const std::string& name) const;
    std::optional<nlohmann::json> ReadFile(const std::string& name, bool logMissing) const;
    std::shared_ptr<BaseConfig> Make(const nlohmann::json& json, const std::string& typeName,
                                     const std::string& context) const;
    void Fill(BaseConfig& config, const nlohmann::json& json, const std::string& name);

    std::filesystem::path directory_;
    std::shared_ptr<const ConfigTypes> types_;
    std::map<std::string, std::shared_ptr<BaseConfig>> cache_;
};

}  // namespace kyv
