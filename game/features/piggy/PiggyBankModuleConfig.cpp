/*
 * Loads the piggy bank's tiers, thresholds and description texts from the config and answers
 * lookups on them. Tiers are found by their own number, not by their place in the list, and
 * Validate checks that the two ways of counting agree.
 */
#include "game/features/piggy/PiggyBankModuleConfig.h"

#include <fmt/format.h>

#include "game/core/config/ConfigReader.h"

namespace kyv {

void PiggyBankTierData::Read(const ConfigReader& reader) {
    BaseConfig::Read(reader);
    reader.Read("iapProduct", iapProduct);
    reader.Read("index", index);
    reader.Read("coinPerLevel", coinPerLevel);
    reader.Read("listCoinStep", listCoinStep);
}

void PiggyBankModuleConfig::Read(const ConfigReader& reader) {
    BaseModuleConfig::Read(reader);
    reader.Read("unlockLevel", unlockLevel);
    reader.Read("levelShowFullInterval", levelShowFullInterval);
    reader.ReadRefList("listTiers", listTiers);
    if (const nlohmann::json* texts = reader.Find("listDescriptions")) {
        if (!texts->is_array()) {
            reader.LogWrongKind("listDescriptions");
        } else {
            listDescriptions.clear();
            for (const nlohmann::json& text : *texts) {
                // A non-string entry becomes an empty text instead of being dropped, so the texts
                // after it keep their slots.
                listDescriptions.push_back(text.is_string() ? text.get<std::string>() : "");
            }
        }
    }
}

const PiggyBankTierData* PiggyBankModuleConfig::GetTierData(int index) const {
    for (const auto& tier : listTiers) {
        if (tier && tier->index == index) {
            return tier.get();
        }
    }
    return nullptr;
}

std::string PiggyBankModuleConfig::GetDescription(int step, int maxStep) const {
    // With maxStep 3, step 0 gives slot 0, steps 1 and 2 give slot 1, and step 3 gives slot 2.
    const std::size_t slot = step == 0 ? 0 : (step < maxStep ? 1 : 2);
    return slot < listDescriptions.size() ? listDescriptions[slot] : "";
}

std::string PiggyBankModuleConfig::Validate() const {
    if (listTiers.empty()) {
        return "no tiers";
    }
    // Finding every number from 1 to the count also rules out duplicates: three tiers numbered 1,
    // 2, 2 fail at 3.
    for (int index = 1; index <= GetMaxTierIndex(); ++index) {
        const PiggyBankTierData* tier = GetTierData(index);
        if (tier == nullptr) {
            return fmt::format("no tier numbered {}", index);
        }
        if (tier->listCoinStep.empty() || tier->listCoinStep.front() < 1) {
            return fmt::format("tier {} has no coin steps above 0", index);
        }
    }
    return "";
}

}  // namespace kyv
