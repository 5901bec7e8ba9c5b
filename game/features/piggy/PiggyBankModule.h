#pragma once

#include <memory>
#include <vector>

#include "game/core/modules/BaseModule.h"
#include "game/economy/boosters/cheats/CheatRows.h"
#include "game/economy/rewards/RewardTargets.h"
#include "game/features/piggy/PiggyBankModuleConfig.h"
#include "game/features/piggy/PiggyBankSaveData.h"

namespace kyv {

// The piggy bank: every completed theme drops the tier's coins into the bank, up to the
// tier's capacity, once enough themes are decorated; buying the tier's product pays the
// coins out as gems and moves the bank up a tier, empty. The coin steps decide when the
// product is offered and when the bank's popup reminds the player. A configuration whose
// tiers could never fill is refused when the module is made: the feature stays off.
class PiggyBankModule : public BaseModule, public ISaveableModule, public IPiggyBankRewards {
  public:
    static constexpr const char* kTypeName = "_KYV.PiggyBankModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    void AddCheatcode() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<PiggyBankSaveData>& saveData() const { return _save; }
    const PiggyBankModuleConfig& ThisConfig() const { return *_config; }

    // A completed theme: the coins of a level, then the popup checks.
    void OnCompleteTheme();
    bool IsUnlockPiggyBank() const;
    // The bank shows once it is unlocked.
    bool IsRevealPiggyBank() const;
    int GetCoinPerLevel() const;
    void AddCoin(int n);
    const PiggyBankTierData* GetCurrentTierData() const;
    // The number of leading steps the coins reach (0 without a tier).
    int GetCurrentStep() const;
    // Shows the bank's popup for the first check that fires: the introduction, this tier's
    // first step, or a full-bank reminder. Run by OnCompleteTheme after the coins.
    void OnScreenHomeShow();
    // Pays the coins out as gems and moves up a tier.
    void ClaimReward() override;
    void UpgradePiggyBank();
    void SetPiggyBankTier(int n);
    void RaisePiggyBankUpdateEvent();
    std::vector<CheatRow> CheatRows();

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void ShowPopup();
    void SetTier(int n);

    std::shared_ptr<PiggyBankModuleConfig> _config = std::make_shared<PiggyBankModuleConfig>();
    std::shared_ptr<PiggyBankSaveData> _save = std::make_shared<PiggyBankSaveData>();
};

}  // namespace kyv
