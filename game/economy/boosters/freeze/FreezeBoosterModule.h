#pragma once

#include <memory>
#include <vector>

#include "game/core/events/list/FreezeBoosterEvents.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/core/modules/BaseModule.h"
#include "game/economy/boosters/cheats/CheatRows.h"
#include "game/economy/boosters/freeze/FreezeBoosterModuleConfig.h"
#include "game/economy/boosters/freeze/FreezeBoosterSaveData.h"
#include "game/economy/rewards/RewardTargets.h"

namespace kyv {

// While the freeze booster is on, frozen theme boxes thaw `boostFreezeSpeed` times faster.
// It is granted for minutes or for ever by "QuickFreeze" rewards. The board reads the
// announced state `BoosterState`, which changes only when the module tells the boxes of a
// change ("FreezeBooster.ON_FREEZE_SPEED_CHANGE"), so every frozen box rescales at once.
class FreezeBoosterModule : public BaseModule, public ISaveableModule, public IQuickFreezeRewards {
  public:
    static constexpr const char* kTypeName = "_KYV.FreezeBoosterModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    void AddCheatcode() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<FreezeBoosterSaveData>& saveData() const { return _save; }
    const FreezeBoosterModuleConfig& ThisConfig() const { return *_config; }

    bool BoosterState() const { return _save->boosterState; }
    bool IsBoosterActive() const { return _save->IsBoosterActive(); }
    bool IsInfinite() const { return _save->isInfinite; }
    TimeSpan GetBoosterRemainingTime() const { return _save->GetBoosterRemainingTime(); }

    // Grants a "QuickFreeze" reward: for ever, or its minutes (a new period, or added to
    // the running one). Reports, keeps the countdown and tells the boxes of a change.
    void ClaimReward(const RewardData& data) override;

    // The rows of the debug menu ("Set FreezeBooster", "Add FreezeBooster").
    std::vector<CheatRow> CheatRows();

    EventList::Time::CountdownCallback BoosterCountdown() {
        return {this, &FreezeBoosterModule::OnBoosterCountdownUpdate};
    }
    eng::Delegate<void()> SecUpdate() { return {this, &FreezeBoosterModule::OnSecUpdate}; }

  protected:
    void InitStart() override;
    void OnDestroy() override;

  private:
    void RaiseUpdated();
    void RegisterBoosterCountdown();
    void UnregisterBoosterCountdown();
    void UpdateActiveState();
    void OnBoosterCountdownUpdate(TimeSpan remaining, bool done);
    void OnSecUpdate();

    std::shared_ptr<FreezeBoosterModuleConfig> _config =
        std::make_shared<FreezeBoosterModuleConfig>();
    std::shared_ptr<FreezeBoosterSaveData> _save = std::make_shared<FreezeBoosterSaveData>();
    bool _isSecSubscribed = false;
};

}  // namespace kyv
