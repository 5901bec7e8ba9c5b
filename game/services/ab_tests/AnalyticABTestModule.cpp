/*
 * Assigns players to A/B test variants and answers which one they hold. The constructor indexes
 * the given configurations by key, and the lookups by key read that index, while SetUpTest works
 * on whatever configuration it is handed. SetUpTest validates, checks eligibility, draws or forces
 * a variant and writes it to the preference store. GetValue later reads the same key back, so the
 * store is the only link between assignment and lookup.
 */
#include "game/services/ab_tests/AnalyticABTestModule.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "game/core/utils/MathHelper.h"

namespace KYV {
AnalyticABTestModule::AnalyticABTestModule(
    IDataService& data, const std::vector<std::shared_ptr<ABTestConfig>>& configs)
    : m_Data(data) {
    // Null entries are skipped, so later lookups can dereference what they find. When two
    // configurations share a key, the later one replaces the earlier.
    for (const std::shared_ptr<ABTestConfig>& config : configs) {
        if (config) {
            m_Configs[config->KeyName] = config;
        }
    }
}

// Checks go on after a failure so that one call logs several findings; only an empty weight list
// ends it early. Three events with two weights fail on size even if the weights add up.
bool AnalyticABTestModule::Validate(const ABTestConfig& config) {
    const std::string& key = config.KeyName;
    bool valid = true;
    if (eng::IsBlank(key)) {
        eng::Log::Error("AB Key name is empty");
        valid = false;
    }
    std::set<std::string> seen;
    for (const std::string& name : config.ListEventsAB) {
        if (eng::IsBlank(name)) {
            eng::Log::Error("AB event name is empty:" + key);
            valid = false;
        } else if (!seen.insert(name).second) {
            eng::Log::Error("AB Duplicate event name:" + key);
            valid = false;
        }
    }
    const std::vector<int>& weights = config.ListRandomRatio;
    if (weights.size() != config.ListEventsAB.size()) {
        eng::Log::Error("AB Event array and ratio array are not same size:" + key);
        valid = false;
    }
    if (weights.empty()) {
        eng::Log::Error("AB Sum ratio = 0:" + key);
        return false;
    }
    long long sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // A zero weight is only a warning: weights 0 and 5 still pass, because the sum is 5.
        if (weights[i] == 0) {
            // A weight without a variant of its own has no name: the size check failed.
            const std::string name =
                i < config.ListEventsAB.size() ? config.ListEventsAB[i] : std::string();
            eng::Log::Warning("AB ratio = 0: " + key + "," + name + " (warning)");
        }
    }
    if (sum == 0) {
        eng::Log::Error("AB Sum ratio = 0:" + key);
        valid = false;
    }
    return valid;
}

void AnalyticABTestModule::SetUpTest(std::shared_ptr<ABTestConfig> config, bool isNewInstall,
                                     std::function<void(const std::string&)> actionLog) {
    if (!config || !Validate(*config)) {
        return;
    }
    const int count = static_cast<int>(config->ListEventsAB.size());
    // The empty-list test also protects the modulo by `count` below.
    if (!config->IsActive || count == 0 || (config->IsOnlyNewInstall && !isNewInstall)) {
        return;
    }
    // A player is assigned once per test.
    if (m_Data.HasKey(config->KeyName)) {
        return;
    }
    const int index = kyv::MathHelper::GetRandomIndexByRatioList(config->ListRandomRatio, count);
    // A forced value skips the modulo and is stored as given; a drawn index is folded, so with 3
    // variants it stays below 3.
    const int value = config->IsForceValue ? config->ForceValue : index % count;
    m_Data.SetInt(config->KeyName, value);
    // A second entry under "Ver" plus the key is written with each assignment.
    m_Data.SetInt("Ver" + config->KeyName, 1);
    if (actionLog) {
        actionLog(config->VariantName(value));
    }
    eng::Log::Info("AB Test: " + config->KeyName);
    eng::Log::Info("AB Value: " + std::to_string(value));
}

bool AnalyticABTestModule::IsActive(const std::string& keyNameAB) {
    const auto found = m_Configs.find(keyNameAB);
    return found != m_Configs.end() && found->second->IsActive;
}

bool AnalyticABTestModule::HasValue(const std::string& keyNameAB) {
    return m_Data.HasKey(keyNameAB);
}

int AnalyticABTestModule::GetValue(const std::string& keyNameAB, int defaultValue) {
    const auto found = m_Configs.find(keyNameAB);
    if (found == m_Configs.end()) {
        return m_Data.GetInt(keyNameAB, defaultValue);
    }
    const ABTestConfig& config = *found->second;
    if (config.IsForceValue) {
        return config.ForceValue;
    }
    const int value = m_Data.GetInt(keyNameAB, config.DefaultValue);
    const int count = static_cast<int>(config.ListEventsAB.size());
    // A negative value is returned unfolded, and a test without variants leaves before the modulo
    // could divide by zero. With 3 variants, a stored 5 answers 2.
    if (value < 0 || count == 0) {
        return value;
    }
    return value % count;
}

void AnalyticABTestModule::SetValue(const std::string& keyNameAB, int value) {
    m_Data.SetInt(keyNameAB, value);
}

std::shared_ptr<ABTestConfig> AnalyticABTestModule::GetConfig(const std::string& keyNameAB) {
    const auto found = m_Configs.find(keyNameAB);
    return found == m_Configs.end() ? nullptr : found->second;
}

// Draws by the same weights as SetUpTest but stores nothing, so two calls may give different
// indexes.
int AnalyticABTestModule::GetOldUserAbTestValue(const ABTestConfig& config) {
    return kyv::MathHelper::GetRandomIndexByRatioList(config.ListRandomRatio,
                                                      static_cast<int>(config.ListEventsAB.size()));
}

}  // namespace KYV
