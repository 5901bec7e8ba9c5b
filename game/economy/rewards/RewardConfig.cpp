/*
 * Loads the catalogue of reward ids and completes it from the vocabulary the code knows. Read
 * replaces the list with what the configuration holds, CandidateIds builds the vocabulary from the
 * currency, helper, game-pass and fixed names, and OnValidate appends what the list lacks.
 */
#include "game/economy/rewards/RewardConfig.h"

#include <algorithm>

#include "game/core/config/ConfigReader.h"
#include "game/economy/currency/CurrencyNames.h"

namespace kyv {
namespace {

// The helper names and the game pass's tiers, in value order.
constexpr const char* kHelperNames[] = {"None"};
// CandidateIds puts "GamePass_" before each tier, giving "GamePass_Premium", the shape
// RewardUtils::IsGamePassReward accepts.
constexpr const char* kGamePassTierNames[] = {"Free", "Premium"};

}  // namespace

void RewardConfig::Read(const ConfigReader& reader) {
    const nlohmann::json* list = reader.Find("listDefinitions");
    // A missing key or a value of the wrong kind leaves the present list untouched, since it is
    // cleared only after both checks.
    if (list == nullptr) {
        return;
    }
    if (!list->is_array()) {
        reader.LogWrongKind("listDefinitions");
        return;
    }
    listDefinitions.clear();
    for (const nlohmann::json& entry : *list) {
        RewardDefintion definition;
        if (entry.is_object()) {
            ConfigReader(entry, nullptr, reader.assetName()).Read("id", definition.id);
        }
        // An entry that is not an object is still added, with an empty id, so positions in the
        // list match those in the configuration.
        listDefinitions.push_back(std::move(definition));
    }
}

std::vector<std::string> RewardConfig::GetRewardIds() const {
    std::vector<std::string> ids;
    for (const RewardDefintion& definition : listDefinitions) {
        ids.push_back(definition.id);
    }
    return ids;
}

std::vector<std::string> RewardConfig::CandidateIds() {
    std::vector<std::string> ids;
    auto add = [&ids](std::string id) {
        // The linear search keeps the first occurrence of an id and so preserves the order, which
        // a set would lose.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(std::move(id));
        }
    };
    for (CurrencyTypes type : kAllCurrencies) {
        add(CurrencyName(type));
    }
    for (const char* name : kHelperNames) {
        add(name);
    }
    for (const char* tier : kGamePassTierNames) {
        add(std::string("GamePass_") + tier);
    }
    for (const char* id :
         {NO_ADS, INFINITE_LIFE, PIGGY_BANK, QUICK_FREEZE, SUPER_CHARGE, TRASH_BIN}) {
        add(id);
    }
    return ids;
}

void RewardConfig::OnValidate() {
    for (const std::string& id : CandidateIds()) {
        const bool listed =
            std::any_of(listDefinitions.begin(), listDefinitions.end(),
                        [&id](const RewardDefintion& definition) { return definition.id == id; });
        if (!listed) {
            // Later candidates are checked against the grown list, and a second run finds every id
            // listed and adds nothing.
            listDefinitions.push_back({id});
        }
    }
}

}  // namespace kyv
