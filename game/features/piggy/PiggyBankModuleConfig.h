#pragma once

#include <string>
#include <vector>

#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// One tier of the piggy bank: the shop product that pays it out, its number, the coins a
// completed theme adds, and its ascending coin steps (the last one is the capacity).
class PiggyBankTierData : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(PiggyBankTierData, "_KYV.PiggyBankTierData")

    // The catalogue id of the product that pays this tier out.
    std::string iapProduct;
    int index = 1;
    int coinPerLevel = 200;
    std::vector<int> listCoinStep;

    int GetMaxCoin() const { return listCoinStep.empty() ? 0 : listCoinStep.back(); }
    int GetMaxStep() const { return static_cast<int>(listCoinStep.size()); }

    void Read(const ConfigReader& reader) override;
};

// The piggy bank: unlocked (and shown) once `unlockLevel` themes are decorated; a full
// bank reminds the player every `levelShowFullInterval` player levels.
class PiggyBankModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(PiggyBankModuleConfig, "_KYV.PiggyBankModuleConfig")

    int unlockLevel = 9;
    int levelShowFullInterval = 5;
    std::vector<std::shared_ptr<PiggyBankTierData>> listTiers;
    // [0] an empty bank, [1] filling, [2] full.
    std::vector<std::string> listDescriptions;

    // The first tier numbered `index`, or none.
    const PiggyBankTierData* GetTierData(int index) const;
    int GetMaxTierIndex() const { return static_cast<int>(listTiers.size()); }
    std::string GetDescription(int step, int maxStep) const;
    // Why the tiers cannot run (an empty error when they can): without tiers, or with a
    // tier missing, numbered out of 1..count or without steps, no bank could fill.
    std::string Validate() const;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
