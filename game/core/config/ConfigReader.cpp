/*
 * Reads typed members out of one JSON object for a configuration filling its fields. The Read
 * overloads share one pattern: find the member, check its kind, and write the output only if it
 * fits; otherwise the caller's default stays and the mismatch is logged. ForEachRecord hands each
 * nested object to a reader of its own, and Resolve turns a reference into a configuration through
 * ConfigAssets.
 */
#include "game/core/config/ConfigReader.h"

#include <limits>

#include "engine/log/Log.h"
#include "game/core/config/ConfigAssets.h"

namespace kyv {

ConfigReader::ConfigReader(const nlohmann::json& json, ConfigAssets* assets, std::string assetName)
    : json_(json), assets_(assets), assetName_(std::move(assetName)) {}

const nlohmann::json* ConfigReader::Find(const char* key) const {
    if (!json_.is_object()) {
        return nullptr;
    }
    auto it = json_.find(key);
    // An explicit null counts as missing, so it keeps the default without a log entry.
    return it == json_.end() || it->is_null() ? nullptr : &*it;
}

void ConfigReader::LogWrongKind(const char* key) const {
    eng::Log::ErrorF("Config {}: member \"{}\" has the wrong kind of value; its default is kept",
                     assetName_, key);
}

// True means the member is a list, even an empty one or one with skipped entries. For [{}, 5, {}]
// the callback runs twice, one error is logged and the result is true.
bool ConfigReader::ForEachRecord(
    const char* key, const std::function<void(const ConfigReader& record)>& read) const {
    const nlohmann::json* list = Find(key);
    if (list == nullptr) {
        return false;
    }
    if (!list->is_array()) {
        LogWrongKind(key);
        return false;
    }
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) {
            LogWrongKind(key);
            continue;
        }
        // The record's reader keeps the outer asset name, so errors inside a record name the asset
        // it belongs to.
        read(ConfigReader(entry, assets_, assetName_));
    }
    return true;
}

void ConfigReader::Read(const char* key, bool& out) const {
    if (const nlohmann::json* value = Find(key)) {
        if (value->is_boolean()) {
            out = value->get<bool>();
        } else {
            LogWrongKind(key);
        }
    }
}

void ConfigReader::Read(const char* key, int& out) const {
    if (const nlohmann::json* value = Find(key)) {
        // The value is compared in 64 bits before it is narrowed: 3000000000 is logged and
        // refused, not cut down to an int. A number written with a fraction, such as 2.0, is not
        // an integer here.
        if (value->is_number_integer() &&
            value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value->get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            out = value->get<int>();
        } else {
            LogWrongKind(key);
        }
    }
}

void ConfigReader::Read(const char* key, std::int64_t& out) const {
    if (const nlohmann::json* value = Find(key)) {
        // The JSON library's parser stores non-negative integers as unsigned and negative ones as
        // signed, so -5 takes this branch while 5 takes the next, where it must not exceed the
        // signed maximum.
        if (value->is_number_integer() && !value->is_number_unsigned()) {
            out = value->get<std::int64_t>();
        } else if (value->is_number_unsigned() &&
                   value->get<std::uint64_t>() <=
                       static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            out = static_cast<std::int64_t>(value->get<std::uint64_t>());
        } else {
            LogWrongKind(key);
        }
    }
}

void ConfigReader::Read(const char* key, std::uint64_t& out) const {
    if (const nlohmann::json* value = Find(key)) {
        // A negative number is stored as signed and therefore counts as the wrong kind.
        if (value->is_number_unsigned()) {
            out = value->get<std::uint64_t>();
        } else {
            LogWrongKind(key);
        }
    }
}

void ConfigReader::Read(const char* key, float& out) const {
    if (const nlohmann::json* value = Find(key)) {
        // Integers are accepted as well, so 3 reads as 3.0.
        if (value->is_number()) {
            out = value->get<float>();
        } else {
            LogWrongKind(key);
        }
    }
}

void ConfigReader::Read(const char* key, double& out) const {
    if (const nlohmann::json* value = Find(key)) {
        if (value->is_number()) {
            out = value->get<double>();
        } else {
            LogWrongKind(key);
        }
    }
}

void ConfigReader::Read(const char* key, std::string& out) const {
    if (const nlohmann::json* value = Find(key)) {
        if (value->is_string()) {
            out = value->get<std::string>();
        } else {
            LogWrongKind(key);
        }
    }
}

void ConfigReader::Read(const char* key, std::vector<int>& out) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return;
    }
    // Filled on the side and moved over at the end, so a bad element leaves the output whole: [1,
    // "x"] keeps the default instead of yielding [1]. An empty list does replace the default.
    std::vector<int> read;
    if (value->is_array()) {
        for (const nlohmann::json& element : *value) {
            if (!element.is_number_integer()) {
                LogWrongKind(key);
                return;
            }
            read.push_back(element.get<int>());
        }
        out = std::move(read);
    } else {
        LogWrongKind(key);
    }
}

// A string names an asset to load through the cache, an object is a configuration written in
// place, and any other kind except null is logged. Null, or a reader without assets, gives nothing
// silently.
std::shared_ptr<BaseConfig> ConfigReader::Resolve(const nlohmann::json& value, const char* key,
                                                  const ConfigTypes::Factory& makeDefault) const {
    if (value.is_null() || assets_ == nullptr) {
        return nullptr;
    }
    if (value.is_string()) {
        return assets_->Load(value.get<std::string>());
    }
    if (value.is_object()) {
        // The context joins the asset name and the member, so key "shop" in asset "Main" is
        // reported as "Main.shop".
        return assets_->ReadInline(value, assetName_ + "." + key, makeDefault);
    }
    LogWrongKind(key);
    return nullptr;
}

}  // namespace kyv
