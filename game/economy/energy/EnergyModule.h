#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/core/events/list/EnergyEvents.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/core/modules/BaseModule.h"
#include "game/economy/energy/EnergyModuleConfig.h"
#include "game/economy/energy/EnergySaveData.h"
#include "game/economy/rewards/RewardTargets.h"

namespace kyv {

class CurrencyModule;

// How energy comes back. The energy count is the wallet's Energy balance; this module owns
// the refill clock (one unit per period below the cap, counted on the local clock also for
// the time the app was closed or paused), the gem and advertisement refills, the super
// charge (a raised cap and shorter period, timed or for ever) and the delay of the
// "energy full" notification.
class EnergyModule : public BaseModule, public ISaveableModule, public ISuperChargeRewards {
  public:
    static constexpr const char* kTypeName = "_KYV.EnergyModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    void OnApplyAbAndRemoteConfig() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<EnergySaveData>& Save() const { return _save; }
    const EnergyModuleConfig& config() const { return *_config; }

    int GetCurrentEnergy() const;
    // The cap: the super-charge cap while super charge is on.
    int GetMaxEnergy() const;
    // Minutes per unit.
    int GetEnergyRefillTime() const;
    bool IsMaxEnergy() const;
    // Negative when the next unit is overdue.
    TimeSpan GetTimeToNextEnergy() const;
    TimeSpan GetSuperChargeRemainingTime() const;
    bool IsInfiniteSuperCharge() const;
    bool IsCountdownSuperCharge() const;
    // Enough decorated themes to unlock super charge.
    bool IsUnlockSuperCharge() const;
    // The delay after which energy is full, for the notification; false when fewer than 31
    // units are missing.
    bool GetTimeShowNoti(TimeSpan& timeRefillFull) const;

    // The one path by which this module changes energy: adds through the wallet (no cap),
    // restarts the clock when asked, reports, and keeps the refill countdown running
    // exactly while energy is below the cap.
    void AddEnergy(int amount, bool isResetTime, const std::string& position);
    void ClaimSuperCharge(const RewardData& data) override;
    void SetActiveSuperCharge(bool isSuperCharge, bool isForce);

    // The callbacks the module keeps with the time service.
    EventList::Time::CountdownCallback EnergyCountdown() {
        return {this, &EnergyModule::OnEnergyCountdown};
    }
    EventList::Time::CountdownCallback SuperChargeCountdown() {
        return {this, &EnergyModule::OnSuperChargeCountdown};
    }

  protected:
    void InitStart() override;
    void AddListeners() override;
    // Debug menu rows: "Add Energy" and "Set SuperChage Minutes".
    void AddCheatcode() override;
    void RemoveListeners() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    CurrencyModule* Wallet() const;
    // The refill for the time away: the super-charge pass, then the normal pass.
    void RefillForTimeAway(const std::string& placement);
    void CheckSuperCharge();
    void RegisterEnergyCountdown();
    void UnregisterEnergyCountdown();
    void RegisterSuperChargeCountdown();
    void UnregisterSuperChargeCountdown();
    void RaiseEnergyUpdated();
    void RaiseSuperChargeUpdated();
    void OnResume();

    void OnUpdateSec();
    void OnEnergyCountdown(TimeSpan remaining, bool done);
    void OnSuperChargeCountdown(TimeSpan remaining, bool done);
    void OnRequestMinusEnergy(const EventList::Energy::RequestMinusEnergyData& data);
    void OnRequestRefillMaxEnergy(const EventList::Energy::RequestRefillMaxEnergyData& data);
    void OnRequestAddEnergyRA(const EventList::Energy::RequestAddEnergyDataRA& data);
    void OnRefillEnergy();
    void OnCompleteTheme();

    std::shared_ptr<EnergyModuleConfig> _config = std::make_shared<EnergyModuleConfig>();
    std::shared_ptr<EnergySaveData> _save = std::make_shared<EnergySaveData>();
    // Not saved: the super-charge offer opens at most once per run.
    bool _isShowOfferSuperCharge = false;
    // Between the app going to the background and this module's own return: the time
    // service may report the super-charge end from its pause correction before the refill
    // for the time away has counted the units due under super charge.
    bool _isPaused = false;
    bool _hasPaused = false;
};

}  // namespace kyv
