/*
 * Refills energy over time and runs the super charge, which swaps in another cap and refill period
 * for some minutes or for ever. The amount itself lives in the wallet; this module saves the tick
 * of the last refill and the start and length of the super charge, and works out waiting times
 * from them. In play a countdown adds one unit and starts the next until the cap is reached; after
 * a load or a pause the missed units are added at once. That refill must come before the check
 * that may end the super charge, because ending it clears the length the refill needs.
 */
#include "game/economy/energy/EnergyModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/economy/boosters/cheats/CheatRows.h"
#include "game/economy/currency/CurrencyGrant.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/energy/ISuperChargeOffer.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"

namespace kyv {
namespace {

using EnergyEvents = EventList::Energy;
using TimeEvents = EventList::Time;

// The fixed energy of a super-charge purchase (not the configured cap).
constexpr int kSuperChargeEnergy = 100;
// Fewer missing units than this give no notification.
constexpr int kMinMissingForNoti = 31;

// Whole refill periods in the span, computed in single precision as the refill has always
// counted them; never negative.
int WholePeriods(TimeSpan span, int periodMinutes) {
    // A period of 0 or less gives no units instead of dividing by it.
    if (periodMinutes <= 0) {
        return 0;
    }
    const float minutes = static_cast<float>(span.TotalMinutes());
    // 25 minutes at a period of 10 give 2.5, so 2 whole periods; callers keep the remaining 5
    // minutes on the clock.
    const float periods = std::floor(minutes / static_cast<float>(periodMinutes));
    // Written as a negation so that a NaN also ends here, along with the negative span of a clock
    // that was set back.
    if (!(periods > 0.0f)) {
        return 0;
    }
    // As a float this limit rounds up to 2147483648, so each value that passes to the cast fits in
    // an int.
    return periods >= 2147483647.0f ? 2147483647 : static_cast<int>(periods);
}

}  // namespace

// A config of another type leaves the present one in use.
void EnergyModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    if (auto typed = std::dynamic_pointer_cast<EnergyModuleConfig>(config)) {
        _config = std::move(typed);
    }
    BaseModule::Init(std::move(config));
}

// Looked up on each call instead of being stored; the result can be null and callers test it.
CurrencyModule* EnergyModule::Wallet() const {
    return ModuleProvider::Get<CurrencyModule>();
}

void EnergyModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<EnergySaveData>(EnergySaveData::kKey);
    _save->Init();
    // First start of a new record: energy is set to the normal cap and the refill clock starts
    // now, so the refill below finds no time to pay for.
    if (!_save->_isInit) {
        if (CurrencyModule* wallet = Wallet()) {
            wallet->SetCurrency(CurrencyTypes::Energy, _config->maxEnergy);
        }
        _save->lastAddEnergyTicks = TimeUtils::NowTicks();
        _save->energyFillCount = 0;
        _save->_isInit = true;
    }
    // Must run before CheckSuperCharge, which sets the length of an ended super charge to 0; the
    // refill needs that length to know how long the faster rate applied.
    RefillForTimeAway("refill_on_open");
    CheckSuperCharge();
}

void EnergyModule::AddCheatcode() {
    BaseModule::AddCheatcode();
    AddCheatRows(kTypeName,
                 {{"Add Energy", 1, [this](int amount) { AddEnergy(amount, false, "cheat"); }},
                  // Sets the super charge's start and length and counts it down; it does not
                  // switch the super charge on.
                  {"Set SuperChage Minutes", 1, [this](int minutes) {
                       _save->lastActivateSuperChargeTicks = TimeUtils::NowTicks();
                       _save->superChargeDuration = minutes;
                       RegisterSuperChargeCountdown();
                   }}});
}

void EnergyModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener<EnergyEvents::RequestMinusEnergyData>(
        this, EnergyEvents::REQUEST_MINUS_ENERGY, {this, &EnergyModule::OnRequestMinusEnergy});
    EventDispatcher::RegisterListener<EnergyEvents::RequestRefillMaxEnergyData>(
        this, EnergyEvents::REQUEST_REFILL_MAX_ENERGY,
        {this, &EnergyModule::OnRequestRefillMaxEnergy});
    EventDispatcher::RegisterListener<EnergyEvents::RequestAddEnergyDataRA>(
        this, EnergyEvents::REQUEST_ADD_ENERGY_RA, {this, &EnergyModule::OnRequestAddEnergyRA});
    EventDispatcher::RegisterListener(this, EnergyEvents::ON_REFILL_ENERGY,
                                      {this, &EnergyModule::OnRefillEnergy});
    EventDispatcher::RegisterListener(this, EventList::GamePlay::COMPLETE_THEME,
                                      {this, &EnergyModule::OnCompleteTheme});
    // Asks for a call every second, which keeps the displayed wait for the next unit moving.
    EventDispatcher::RaiseEvent(
        TimeEvents::REGISTER_UPDATE_SEC,
        TimeEvents::RegisterUpdateSecData({this, &EnergyModule::OnUpdateSec}));
    // InitSaveData checks a saved super charge but starts no countdown for it, so that happens
    // here.
    RegisterSuperChargeCountdown();
}

void EnergyModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    EventDispatcher::UnregisterListener<EnergyEvents::RequestMinusEnergyData>(
        this, EnergyEvents::REQUEST_MINUS_ENERGY, {this, &EnergyModule::OnRequestMinusEnergy});
    EventDispatcher::UnregisterListener<EnergyEvents::RequestRefillMaxEnergyData>(
        this, EnergyEvents::REQUEST_REFILL_MAX_ENERGY,
        {this, &EnergyModule::OnRequestRefillMaxEnergy});
    EventDispatcher::UnregisterListener<EnergyEvents::RequestAddEnergyDataRA>(
        this, EnergyEvents::REQUEST_ADD_ENERGY_RA, {this, &EnergyModule::OnRequestAddEnergyRA});
    EventDispatcher::UnregisterListener(this, EnergyEvents::ON_REFILL_ENERGY,
                                        {this, &EnergyModule::OnRefillEnergy});
    EventDispatcher::UnregisterListener(this, EventList::GamePlay::COMPLETE_THEME,
                                        {this, &EnergyModule::OnCompleteTheme});
    // The one-second call isn't an event listener, so it has to be withdrawn by an event of its
    // own.
    EventDispatcher::RaiseEvent(
        TimeEvents::UNREGISTER_UPDATE_SEC,
        TimeEvents::UnregisterUpdateSecData({this, &EnergyModule::OnUpdateSec}));
}

void EnergyModule::OnDestroy() {
    // The time service keeps no countdown of a module that is gone.
    UnregisterEnergyCountdown();
    UnregisterSuperChargeCountdown();
    BaseModule::OnDestroy();
}

void EnergyModule::InitStart() {
    BaseModule::InitStart();
    // Publishes the loaded state once, so the displays don't have to wait for the first change.
    RaiseEnergyUpdated();
    RaiseSuperChargeUpdated();
    // The event carries a plain pointer; the module keeps ownership of the config.
    EventDispatcher::RaiseEvent(EnergyEvents::SEND_CONFIG_INFO,
                                EnergyEvents::SendConfigInfoData(_config.get()));
}

void EnergyModule::OnApplyAbAndRemoteConfig() {
    BaseModule::OnApplyAbAndRemoteConfig();
    // The event reads the feature flag again, which the new configuration may have changed.
    RaiseSuperChargeUpdated();
}

// Without a wallet energy reads as 0.
int EnergyModule::GetCurrentEnergy() const {
    const CurrencyModule* wallet = Wallet();
    return wallet ? wallet->GetCurrency(CurrencyTypes::Energy) : 0;
}

// The cap follows the super charge, so the same amount can be below the cap while it is on and
// above it once it has ended.
int EnergyModule::GetMaxEnergy() const {
    return _save->isSuperCharge ? _config->maxEnergyIAP : _config->maxEnergy;
}

int EnergyModule::GetEnergyRefillTime() const {
    return _save->isSuperCharge ? _config->energyRefillTimeIAP : _config->energyRefillTime;
}

bool EnergyModule::IsMaxEnergy() const {
    return GetCurrentEnergy() >= GetMaxEnergy();
}

// Negative when a unit is overdue. RaiseEnergyUpdated cuts it to zero for display, while
// GetTimeShowNoti uses it as it is.
TimeSpan EnergyModule::GetTimeToNextEnergy() const {
    const std::int64_t next =
        TimeUtils::AddMinutes(_save->lastAddEnergyTicks, GetEnergyRefillTime());
    return TimeUtils::Diff(TimeUtils::NowTicks(), next);
}

// Has a meaning just for a timed super charge: a length of -1 would put the end before the start,
// so callers here rule that out first.
TimeSpan EnergyModule::GetSuperChargeRemainingTime() const {
    const std::int64_t end =
        TimeUtils::AddMinutes(_save->lastActivateSuperChargeTicks, _save->superChargeDuration);
    return TimeUtils::Diff(TimeUtils::NowTicks(), end);
}

// The sign of the length tells the kinds apart: below 0 is for ever, above 0 is timed, and 0 is
// neither.
bool EnergyModule::IsInfiniteSuperCharge() const {
    return _save->isSuperCharge && _save->superChargeDuration < 0;
}

bool EnergyModule::IsCountdownSuperCharge() const {
    return _save->isSuperCharge && _save->superChargeDuration > 0;
}

bool EnergyModule::IsUnlockSuperCharge() const {
    return Pool::Get<PlayerSecret>()->GetDecoratedCollectionCount() >=
           _config->themeUnlockSuperCharge;
}

// Works out how long until energy is full and returns false, with a zero time, when too little is
// missing to be worth a notification.
bool EnergyModule::GetTimeShowNoti(TimeSpan& timeRefillFull) const {
    timeRefillFull = TimeSpan::Zero();
    const int current = GetCurrentEnergy();
    const int missing = GetMaxEnergy() - current;
    if (missing < kMinMissingForNoti) {
        return false;
    }
    const TimeSpan untilNext = GetTimeToNextEnergy();
    if (_save->isSuperCharge && !IsInfiniteSuperCharge()) {
        const TimeSpan remaining = GetSuperChargeRemainingTime();
        // Units that will still arrive at the super-charge period, with fractions kept; a super
        // charge that is already over counts as 0 units.
        const double unitsDuringSuperCharge =
            std::max(0.0, remaining.TotalMinutes()) / _config->energyRefillTimeIAP;
        // Still short of the super-charge cap when the super charge ends: from then on the
        // cap is the normal one, so what is left to fill is counted against that cap at
        // the normal period; at or above it, energy counts as full when the super charge
        // ends and the cap drops.
        if (missing - unitsDuringSuperCharge > 0) {
            // With energy 20, caps of 200 and 100, 60 minutes left and periods of 2 and 3 minutes:
            // 30 units arrive in time, 180 - 30 is still short, and 100 - 20 - 30 = 50 units
            // remain. At 3 minutes each that is 150 minutes after the end, 210 in all.
            const double stillMissing = _config->maxEnergy - current - unitsDuringSuperCharge;
            const TimeSpan afterEnd = std::max(TimeSpan::Zero(), remaining);
            if (stillMissing > 0) {
                timeRefillFull = afterEnd + TimeSpan::FromTicks(static_cast<std::int64_t>(
                                                stillMissing * _config->energyRefillTime *
                                                static_cast<double>(eng::kTicksPerMinute)));
            } else {
                timeRefillFull = afterEnd;
            }
            return true;
        }
    }
    // The next unit comes after the running wait and each of the others needs a full period: with
    // 40 missing, a period of 2 minutes and 1 minute to the next unit, 1 + 39 * 2 = 79 minutes.
    timeRefillFull =
        untilNext + TimeSpan::FromMinutes(static_cast<double>(missing - 1) * GetEnergyRefillTime());
    return true;
}

// The common path for gains and spends, with a negative amount for a spend. It changes the wallet,
// refreshes the display and restarts the countdown to fit the new amount.
void EnergyModule::AddEnergy(int amount, bool isResetTime, const std::string& position) {
    GrantCurrency(CurrencyPair{CurrencyTypes::Energy, amount, position});
    // Has to happen before the countdown is registered, since the wait is measured from this tick.
    if (isResetTime) {
        _save->lastAddEnergyTicks = TimeUtils::NowTicks();
    }
    RaiseEnergyUpdated();
    // Dropped in any case, so none is left running at the cap; below it a new one starts with the
    // wait that is left.
    UnregisterEnergyCountdown();
    if (GetCurrentEnergy() < GetMaxEnergy()) {
        RegisterEnergyCountdown();
    }
}

// Pays the units missed while the game was closed or paused, in two steps: first the part covered
// by the super charge at its own period and cap, then the rest at the normal ones.
void EnergyModule::RefillForTimeAway(const std::string& placement) {
    const std::int64_t now = TimeUtils::NowTicks();
    if (_save->isSuperCharge && GetCurrentEnergy() < _config->maxEnergyIAP) {
        std::int64_t windowEnd = now;
        if (!IsInfiniteSuperCharge()) {
            // A super charge that ended during the absence pays just up to its end: with 2 hours
            // away and an end after 30 minutes, the first step covers those 30 minutes.
            windowEnd = std::min(now, TimeUtils::AddMinutes(_save->lastActivateSuperChargeTicks,
                                                            _save->superChargeDuration));
        }
        int units = WholePeriods(TimeUtils::Diff(_save->lastAddEnergyTicks, windowEnd),
                                 _config->energyRefillTimeIAP);
        // Never more than the room left under the cap.
        units = std::min(units, _config->maxEnergyIAP - GetCurrentEnergy());
        // The clock moves by the paid periods instead of jumping to now, so a started period isn't
        // lost: 25 minutes at a period of 10 pay 2 units and move it by 20. It must move before
        // AddEnergy, which takes the next wait from it.
        _save->lastAddEnergyTicks = TimeUtils::AddMinutes(
            _save->lastAddEnergyTicks, static_cast<double>(_config->energyRefillTimeIAP) * units);
        AddEnergy(units, false, "supercharge_" + placement);
    }
    // The first step may already have gone past the normal cap, and then nothing is added at the
    // normal rate.
    if (GetCurrentEnergy() >= _config->maxEnergy) {
        return;
    }
    // Counts from the clock as the first step left it, so no minute is paid twice.
    int units =
        WholePeriods(TimeUtils::Diff(_save->lastAddEnergyTicks, now), _config->energyRefillTime);
    units = std::min(units, _config->maxEnergy - GetCurrentEnergy());
    _save->lastAddEnergyTicks = TimeUtils::AddMinutes(
        _save->lastAddEnergyTicks, static_cast<double>(_config->energyRefillTime) * units);
    // Called even for 0 units, because AddEnergy also restores the energy countdown that a pause
    // removed.
    AddEnergy(units, false, placement);
}

void EnergyModule::CheckSuperCharge() {
    // An endless super charge is skipped, as it has no end to check. The forced call announces the
    // state even if it stays the same.
    if (_save->isSuperCharge && _save->superChargeDuration >= 0) {
        SetActiveSuperCharge(GetSuperChargeRemainingTime() > TimeSpan::Zero(), true);
    }
}

// Turns a reward into super-charge time plus a fixed amount of energy. Timed rewards add up, and
// an endless one replaces the time left.
void EnergyModule::ClaimSuperCharge(const RewardData& data) {
    if (data.type == RewardTypes::Infinite) {
        _save->superChargeDuration = -1;
        SetActiveSuperCharge(true, true);
    } else {
        if (_save->superChargeDuration < 0) {
            return;  // already for ever
        }
        // The start is set just when no timed super charge is running. Otherwise the length grows
        // from the old start: 60 minutes plus 30 become 90, and minutes already used stay used.
        if (_save->superChargeDuration == 0) {
            _save->lastActivateSuperChargeTicks = TimeUtils::NowTicks();
        }
        const long long minutes = static_cast<long long>(_save->superChargeDuration) + data.time;
        // Held at 0 or above, because a negative length would read as endless.
        _save->superChargeDuration =
            static_cast<int>(std::clamp<long long>(minutes, 0, 2147483647));
        SetActiveSuperCharge(true, false);
    }
    // Comes after the switch, so AddEnergy decides about the next countdown with the super-charge
    // cap. The clock restarts as well, which makes the next wait a full period.
    AddEnergy(kSuperChargeEnergy, true, "add_on_buy_super_charge");
    if (data.type != RewardTypes::Infinite) {
        RegisterSuperChargeCountdown();
    }
    // AddEnergy grants without a fly, so the icons are raised here for the same amount.
    EventDispatcher::RaiseEvent(
        EventList::Currency::CURRENCY_FLY,
        EventList::Currency::CurrencyFlyData(CurrencyTypes::Energy, kSuperChargeEnergy));
}

void EnergyModule::SetActiveSuperCharge(bool isSuperCharge, bool isForce) {
    // Without force an endless super charge can't be switched off, and asking for the present
    // state does nothing.
    if (!isForce && (IsInfiniteSuperCharge() || isSuperCharge == _save->isSuperCharge)) {
        return;
    }
    // Leaves 0 behind, which ClaimSuperCharge takes as the sign to start a new clock.
    if (!isSuperCharge && _save->superChargeDuration > 0) {
        _save->superChargeDuration = 0;
    }
    _save->isSuperCharge = isSuperCharge;
    RaiseSuperChargeUpdated();
    // A countdown from an earlier timed super charge has nothing left to end.
    if (IsInfiniteSuperCharge()) {
        UnregisterSuperChargeCountdown();
    }
    // The refill period changed with the state: a unit still due below the new cap waits
    // for the new period from the running clock. Above the cap a running countdown is left
    // to end and add its unit.
    if (GetCurrentEnergy() < GetMaxEnergy()) {
        RegisterEnergyCountdown();
    }
}

// Starts from the saved clock and the period now in force, so a caller that changes either has to
// do so first.
void EnergyModule::RegisterEnergyCountdown() {
    EventDispatcher::RaiseEvent(
        TimeEvents::REGISTER_UPDATE_COUNTDOWN,
        TimeEvents::RegisterUpdateCountdownData(EnergyCountdown(), GetTimeToNextEnergy()));
}

void EnergyModule::UnregisterEnergyCountdown() {
    EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
                                TimeEvents::UnregisterUpdateCountdownData(EnergyCountdown()));
}

void EnergyModule::RegisterSuperChargeCountdown() {
    // Removed first so that an extended length doesn't run beside the old countdown; for an
    // endless or inactive super charge this is all that happens.
    UnregisterSuperChargeCountdown();
    if (_save->isSuperCharge && _save->superChargeDuration > 0) {
        EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_COUNTDOWN,
                                    TimeEvents::RegisterUpdateCountdownData(
                                        SuperChargeCountdown(), GetSuperChargeRemainingTime()));
    }
}

void EnergyModule::UnregisterSuperChargeCountdown() {
    EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
                                TimeEvents::UnregisterUpdateCountdownData(SuperChargeCountdown()));
}

void EnergyModule::RaiseEnergyUpdated() {
    // The bar shows the wait for the next unit; an overdue unit shows as due now.
    EventDispatcher::RaiseEvent(
        EnergyEvents::ENERGY_UPDATED,
        EnergyEvents::EnergyUpdatedData(GetCurrentEnergy(), GetMaxEnergy(),
                                        std::max(TimeSpan::Zero(), GetTimeToNextEnergy())));
}

void EnergyModule::RaiseSuperChargeUpdated() {
    EventDispatcher::RaiseEvent(
        EnergyEvents::ON_SUPER_CHARGE_UPDATED,
        EnergyEvents::SuperChargeUpdateData(Pool::Get<kyv::Game>()->enableSuperCharge,
                                            _save->isUnlockSuperCharge, _save->isSuperCharge,
                                            IsInfiniteSuperCharge()));
}

void EnergyModule::OnUpdateSec() {
    RaiseEnergyUpdated();
}

void EnergyModule::OnEnergyCountdown(TimeSpan /*remaining*/, bool done) {
    if (done) {
        // Resets the clock, so the next unit waits a full period. AddEnergy registers the next
        // countdown, and this repeats until the cap is reached.
        AddEnergy(1, true, "auto_refill");
    }
}

void EnergyModule::OnSuperChargeCountdown(TimeSpan remaining, bool done) {
    // Sent before the switch-off below, so the last timer event still shows the super charge as
    // on.
    EventDispatcher::RaiseEvent(
        EnergyEvents::ON_SUPER_CHARGE_TIMER_UPDATED,
        EnergyEvents::SuperChargeTimerUpdateData(_save->isSuperCharge, IsInfiniteSuperCharge(),
                                                 std::max(TimeSpan::Zero(), remaining)));
    // During a pause the end is left to OnResume, which first pays the units due at the
    // super-charge rate and then switches it off.
    if (done && !_isPaused) {
        SetActiveSuperCharge(false, false);
    }
}

void EnergyModule::OnRequestMinusEnergy(const EnergyEvents::RequestMinusEnergyData& data) {
    // At or above the cap the clock stands still and may be hours old. Without a reset the first
    // unit spent would look overdue and come back at once.
    const bool isResetTime = data.isResetTime || GetCurrentEnergy() >= GetMaxEnergy();
    AddEnergy(-data.amount, isResetTime, "minus");
}

void EnergyModule::OnRequestRefillMaxEnergy(const EnergyEvents::RequestRefillMaxEnergyData& data) {
    CurrencyModule* wallet = Wallet();
    // The price is taken first. With no wallet or too small a balance the request is answered with
    // false and nothing has changed.
    if (wallet == nullptr || !wallet->ConsumeCurrency(_config->maxEnergyRefillCost)) {
        if (data.result) {
            data.result(false);
        }
        return;
    }
    // Adds the whole normal cap on top of the present energy: 20 with a cap of 100 becomes 120.
    // The refill clock keeps running.
    AddEnergy(_config->maxEnergy, false, "refill_max");
    // Counted before the report, so analytics gets the number of this refill. Refills by gems and
    // by ads share the counter.
    ++_save->energyFillCount;
    KYV::PushAnalyticEvent(kyv::RefillEnergy("gem", _save->energyFillCount));
    if (data.result) {
        data.result(true);
    }
}

void EnergyModule::OnRequestAddEnergyRA(const EnergyEvents::RequestAddEnergyDataRA& data) {
    // The ad may end after the module is gone, so the callback holds it weakly and skips the
    // energy in that case, while the requester still gets its answer.
    eng::WeakRef<EnergyModule> self(this);
    // Copied, because the request is passed by reference and the callbacks can run after this call
    // has returned.
    const eng::Delegate<void(bool)> result = data.result;
    ShowRewardAds(
        "request_add_energy_ra",
        [self, result] {
            EnergyModule* module = self.Get();
            if (module != nullptr) {
                module->AddEnergy(module->_config->energyRefillRACount, false, "rewarded_ads");
                ++module->_save->energyFillCount;
                KYV::PushAnalyticEvent(
                    kyv::RefillEnergy("rewarded_ads", module->_save->energyFillCount));
            }
            if (result) {
                result(true);
            }
        },
        [result] {
            if (result) {
                result(false);
            }
        });
}

void EnergyModule::OnRefillEnergy() {
    // The offer needs the feature switched on and unlocked, a super charge that is off, and no
    // offer made before.
    if (!Pool::Get<kyv::Game>()->enableSuperCharge || _isShowOfferSuperCharge ||
        !_save->isUnlockSuperCharge || _save->isSuperCharge) {
        return;
    }
    // Set before the offer is looked up, so a later refill request stops at the test above even if
    // no offer was found.
    _isShowOfferSuperCharge = true;
    if (auto* offer = ModuleProvider::GetByRole<ISuperChargeOffer>()) {
        offer->ShowPopupSuperCharge();
    }
}

void EnergyModule::OnCompleteTheme() {
    // The unlock is kept in the save record, so the collection count is no longer consulted once
    // it has been reached.
    if (!_save->isUnlockSuperCharge && IsUnlockSuperCharge()) {
        _save->isUnlockSuperCharge = true;
        RaiseSuperChargeUpdated();
    }
}

void EnergyModule::OnApplicationPause(bool paused) {
    BaseModule::OnApplicationPause(paused);
    if (paused) {
        _isPaused = true;
        _hasPaused = true;
        // Keeps the countdown from adding a unit during the pause; OnResume pays for the whole
        // time away from the saved clock.
        UnregisterEnergyCountdown();
        return;
    }
    // The return the engine reports at start-up comes before any pause: the load has
    // already refilled.
    if (_hasPaused && _isPaused) {
        OnResume();
    }
}

void EnergyModule::OnResume() {
    // Cleared first, so the super-charge countdown may end the super charge again.
    _isPaused = false;
    RefillForTimeAway("refill_on_resume");
    CheckSuperCharge();
    // Registered after the check, so a super charge that ended during the pause gets no new
    // countdown.
    RegisterSuperChargeCountdown();
}

}  // namespace kyv
