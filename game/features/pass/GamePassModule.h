#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/events/shared/TimeSpan.h"
#include "game/core/modules/BaseModule.h"
#include "game/economy/boosters/cheats/CheatRows.h"
#include "game/economy/lives/LifeRoles.h"
#include "game/economy/rewards/RewardTargets.h"
#include "game/features/pass/GamePassModuleConfig.h"
#include "game/features/pass/GamePassSaveData.h"

namespace kyv {

// The game pass: seasons of a fixed length in which every won level earns a point of
// experience; experience reaches pass levels one after another, and each reached level's
// rewards become claimable on the free track and, with Premium, on the premium track. A
// claim pays everything claimable at once; a season's end pays what is left (and the
// end-of-season rewards with Premium) on the home screen and starts a new season with the
// free track only. The pass works from player level `levelUnlock` on. A level table it
// cannot run (no rows, gaps, seasons shorter than a day) is refused when the module is
// made: the pass stays off.
class GamePassModule : public BaseModule,
                       public ISaveableModule,
                       public IGamePassRewards,
                       public IGamePassPremium {
  public:
    static constexpr const char* kTypeName = "_KYV.GamePassModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    void AddCheatcode() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<GamePassSaveData>& saveData() const { return _save; }
    const GamePassModuleConfig& ThisConfig() const { return *_config; }

    void ActivateTier(const std::string& rewardId) override;
    bool IsActivatePremium() const override;
    int BonusMaxLife() const override { return _config->bonusMaxLife; }

    bool IsFeatureUnlock() const;
    void AddExp(int amount);
    void UpdateProgress();
    void ClaimRewards();
    bool IsLevelUnlock(int level) const { return _save->IsLevelUnlock(level); }
    int GetCurrentTargetLevel() const { return _save->currentTargetLevel; }
    bool IsTierUnlock(GamePassTiers tier) const { return _save->IsTierActive(tier); }
    const GamePassRewardData* GetTargetRewardData() const;
    TimeSpan GetTimeToEndSeason() const;
    void OnScreenHomeShow();
    void EndSeason();
    std::vector<CheatRow> CheatRows();

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnLevelWin() { AddExp(1); }
    void TryStartSeason();
    void UpdateClaimableRewards();
    // The claimable rewards merged, their states Claimed.
    std::vector<RewardData> CollectClaimable();
    void GrantAndShow(const std::vector<RewardData>& rewards);
    void RegisterCountdown();
    void UnregisterCountdown();
    void OnUpdateCountdown(TimeSpan remaining, bool isDone);
    void RaiseUpdate();
    void RaiseUpdateTime();

    std::shared_ptr<GamePassModuleConfig> _config = std::make_shared<GamePassModuleConfig>();
    std::shared_ptr<GamePassSaveData> _save = std::make_shared<GamePassSaveData>();
    bool isCountdownRegistered_ = false;
};

}  // namespace kyv
