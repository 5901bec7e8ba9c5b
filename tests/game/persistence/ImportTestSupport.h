/*
 * Gives tests the Android fixture path and one object that serves as both import targets, keeping
 * what it is told for later assertions.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/import/ImportTargets.h"

namespace KYV::test {

inline std::filesystem::path AndroidFixtureFolder() {
    return std::filesystem::path(MJ_TEST_DATA_DIR) / "persistence" / "android";
}

// Records what the import sets in the currency and ads modules.
struct RecordingTargets : ICurrencyImportTarget, INoAdsImportTarget {
    // Calls are appended in arrival order, repeats included, so a test can check order and count
    // as well as values.
    std::vector<std::pair<kyv::CurrencyTypes, int>> currencies;
    std::vector<std::pair<bool, bool>> noAdsSwitches;
    std::vector<kyv::RewardData> noAdsRewards;

    void SetCurrency(kyv::CurrencyTypes type, int amount) override {
        currencies.emplace_back(type, amount);
    }
    void SetActiveNoAds(bool isNoAds, bool isForce) override {
        noAdsSwitches.emplace_back(isNoAds, isForce);
    }
    void AddRewardNoAds(const kyv::RewardData& data) override { noAdsRewards.push_back(data); }
};

}  // namespace KYV::test
