#pragma once

#include <memory>
#include <vector>

#include "game/core/events/list/TimeEvents.h"
#include "game/core/events/list/TrashBinEvents.h"
#include "game/core/modules/BaseModule.h"
#include "game/economy/boosters/cheats/CheatRows.h"
#include "game/economy/boosters/trashbin/TrashBinModuleConfig.h"
#include "game/economy/boosters/trashbin/TrashBinSaveData.h"
#include "game/economy/rewards/RewardTargets.h"

namespace kyv {

// The trash bin on the board: removing a theme box costs gems and may happen once per
// cooldown, unless the upgrade ("TrashBin" rewards, for minutes or for ever) is on, which
// makes the removal free and lifts the cooldown. The board's recycle bin follows the
// upgrade through "TrashBin.ON_TRASH_UPGRADE_UPDATED" and its timer event.
class TrashBinModule : public BaseModule, public ISaveableModule, public ITrashUpgradeRewards {
  public:
    static constexpr const char* kTypeName = "_KYV.TrashBinModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    void AddCheatcode() override;
    void OnApplyAbAndRemoteConfig() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<TrashBinSaveData>& Save() const { return _save; }
    const TrashBinModuleConfig& GetConfig() const { return *_config; }

    // The feature flag is on, or the upgrade is.
    bool IsTrashBinUpgradeUsable() const;
    bool IsInfiniteTrashUpgrade() const;
    bool IsCountdownTrashUpgrade() const;
    TimeSpan GetTrashUpgradeRemainingTime() const;
    // Above zero while the cooldown of a paid removal runs.
    TimeSpan GetRemoveThemeBoxRemainingTime() const;
    void OnRemoveThemeBox();

    void ClaimTrashUpgradeReward(const RewardData& data) override;
    // Switches the upgrade on or off. Without force nothing changes while it is infinite
    // or when the state is already the asked one.
    void SetActiveTrashUpgrade(bool isSuperCharge, bool isForce);

    // The rows of the debug menu ("Set TrashUpgrade Minutes", "Set ThemeRemoveTime Seconds").
    std::vector<CheatRow> CheatRows();

    EventList::Time::CountdownCallback TrashUpgradeCountdown() {
        return {this, &TrashBinModule::OnUpdateTrashUpgradeRemainingTime};
    }

  protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    void RaiseUpgradeUpdated();
    void RegisterTrashUpgradeCountdown();
    void UnregisterTrashUpgradeCountdown();
    void ValidateTrashUpgradeRemainingTime();
    void OnUpdateTrashUpgradeRemainingTime(TimeSpan remaining, bool done);

    std::shared_ptr<TrashBinModuleConfig> _config = std::make_shared<TrashBinModuleConfig>();
    std::shared_ptr<TrashBinSaveData> _save = std::make_shared<TrashBinSaveData>();
    bool _hasPaused = false;
};

}  // namespace kyv
