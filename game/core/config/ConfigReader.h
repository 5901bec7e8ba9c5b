#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "game/core/config/BaseConfig.h"
#include "game/core/config/ConfigTypes.h"

namespace kyv {

class ConfigAssets;

// Reads the members of one configuration asset into its fields. A missing member keeps the
// field's default; a member of the wrong kind logs an error naming the asset and the
// member, and keeps the default. References to other assets are their names (or inline
// objects), resolved through the asset loader.
class ConfigReader {
  public:
    ConfigReader(const nlohmann::json& json, ConfigAssets* assets, std::string assetName);

    void Read(const char* key, bool& out) const;
    void Read(const char* key, int& out) const;
    void Read(const char* key, std::int64_t& out) const;
    void Read(const char* key, std::uint64_t& out) const;
    void Read(const char* key, float& out) const;
    void Read(const char* key, double& out) const;
    void Read(const char* key, std::string& out) const;
    void Read(const char* key, std::vector<int>& out) const;

    // A referenced configuration: an asset name, an inline object, or null.
    template <typename T>
    void ReadRef(const char* key, std::shared_ptr<T>& out) const {
        if (const nlohmann::json* value = Find(key)) {
            out = std::dynamic_pointer_cast<T>(Resolve(*value, key, DefaultFactory<T>()));
        }
    }
    // A list of referenced configurations; entries that cannot be resolved stay empty.
    template <typename T>
    void ReadRefList(const char* key, std::vector<std::shared_ptr<T>>& out) const {
        const nlohmann::json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array()) {
            LogWrongKind(key);
            return;
        }
        out.clear();
        for (const nlohmann::json& element : *value) {
            out.push_back(std::dynamic_pointer_cast<T>(Resolve(element, key, DefaultFactory<T>())));
        }
    }

    // Runs `read` with a reader of each record in the list under `key`, in order; entries
    // that are not records are logged and skipped. False (the member logged when it is not
    // a list) when there is no list to read, so callers keep their defaults.
    bool ForEachRecord(const char* key,
                       const std::function<void(const ConfigReader& record)>& read) const;

    // The member, or nullptr when absent.
    const nlohmann::json* Find(const char* key) const;
    const nlohmann::json& json() const { return json_; }
    const std::string& assetName() const { return assetName_; }
    void LogWrongKind(const char* key) const;

  private:
    template <typename T>
    static ConfigTypes::Factory DefaultFactory() {
        if constexpr (std::is_abstract_v<T>) {
            return {};
        } else {
            return [] { return std::make_shared<T>(); };
        }
    }
    std::shared_ptr<BaseConfig> Resolve(const nlohmann::json& value, const char* key,
                                        const ConfigTypes::Factory& makeDefault) const;

    const nlohmann::json& json_;
    ConfigAssets* assets_;
    std::string assetName_;
};

}  // namespace kyv
