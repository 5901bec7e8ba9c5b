/*
 * Reads the helper definitions and animation names from JSON and looks them up by type. Read fills
 * both lists entry by entry through ReadMember, which tolerates missing or mistyped members. The
 * lookups are linear searches over those lists.
 */
#include "game/economy/boosters/helpers/HelperConfig.h"

#include "game/core/config/ConfigReader.h"

namespace kyv {
namespace {

// Copies one member into `out` when it exists and has the right kind; otherwise `out` keeps its
// default. A price written as the text "50" or as 50.0 is thus ignored and stays 0.
template <typename T>
void ReadMember(const nlohmann::json& entry, const char* key, T& out) {
    const auto member = entry.find(key);
    if (member == entry.end()) {
        return;
    }
    // Decided at compile time, because the integer cast below would not compile for a string. The
    // other branch serves plain ints and enums, so a helperButtonType of 1 becomes TargetUse.
    if constexpr (std::is_same_v<T, std::string>) {
        if (member->is_string()) {
            out = member->get<std::string>();
        }
    } else if (member->is_number_integer()) {
        out = static_cast<T>(member->get<int>());
    }
}

}  // namespace

// The pointer refers into the list, so it must not be kept across another Read, which clears the
// entries.
const HelperConfigData* HelperConfig::GetHelperConfigData(HelperTypes type) const {
    for (const HelperConfigData& data : listHelperDatas) {
        if (data.helperType == type) {
            return &data;
        }
    }
    return nullptr;
}

const std::string* HelperConfig::GetAnimationPrefab(HelperTypes type) const {
    for (const HelperAnimationPrefab& prefab : listHelperPrefab) {
        if (prefab.helperTypes == type) {
            return &prefab.helperAnimationPrefab;
        }
    }
    return nullptr;
}

void HelperConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    const nlohmann::json& json = reader.json();
    // A missing or non-array value keeps the list already held, while an empty array empties it.
    if (const auto list = json.find("listHelperDatas"); list != json.end() && list->is_array()) {
        listHelperDatas.clear();
        for (const nlohmann::json& entry : *list) {
            if (!entry.is_object()) {
                continue;
            }
            // A fresh object for each entry keeps values of the previous one from leaking into
            // members this entry lacks.
            HelperConfigData data;
            ReadMember(entry, "helperType", data.helperType);
            ReadMember(entry, "helperButtonType", data.helperButtonType);
            ReadMember(entry, "helperName", data.helperName);
            ReadMember(entry, "iconHelper", data.iconHelper);
            ReadMember(entry, "helperDescription", data.helperDescription);
            ReadMember(entry, "levelUnlock", data.levelUnlock);
            ReadMember(entry, "price", data.price);
            ReadMember(entry, "countPerBuy", data.countPerBuy);
            ReadMember(entry, "duration", data.duration);
            ReadMember(entry, "txtTitle", data.txtTitle);
            ReadMember(entry, "icon", data.icon);
            listHelperDatas.push_back(std::move(data));
        }
    }
    // Handled apart from the definitions, so either list can be replaced without the other.
    if (const auto list = json.find("listHelperPrefab"); list != json.end() && list->is_array()) {
        listHelperPrefab.clear();
        for (const nlohmann::json& entry : *list) {
            if (!entry.is_object()) {
                continue;
            }
            HelperAnimationPrefab prefab;
            ReadMember(entry, "helperTypes", prefab.helperTypes);
            ReadMember(entry, "helperAnimationPrefab", prefab.helperAnimationPrefab);
            listHelperPrefab.push_back(std::move(prefab));
        }
    }
}

}  // namespace kyv
