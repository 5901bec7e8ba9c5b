/*
 * Keeps the timed or endless trash upgrade and the cooldown between paid theme-box removals, both
 * worked out from start ticks in the save record instead of a running counter. A claim sets the
 * duration and switches the upgrade on; the time service then calls back with the time left and,
 * at the end, the upgrade is switched off. On load and on return from a pause the saved times are
 * checked first and the countdown is registered after, so an upgrade that ran out meanwhile gets
 * no new countdown. Changes reach the board as events.
 */
#include "game/economy/boosters/trashbin/TrashBinModule.h"

#include <limits>

#include "engine/scene/Object.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"

namespace kyv {
namespace {

using TrashEvents = EventList::TrashBin;
using TimeEvents = EventList::Time;

// Without a registered Game the feature counts as off.
bool HasTrashBinUpgradeFeature() {
    const auto game = Pool::Get<kyv::Game>();
    return game != nullptr && game->isHaveTrashBinUpgrade;
}

}  // namespace

// A config of another type leaves the default one in place, so _config is not replaced by null.
void TrashBinModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    if (auto typed = std::dynamic_pointer_cast<TrashBinModuleConfig>(config)) {
        _config = std::move(typed);
    }
    BaseModule::Init(std::move(config));
}

void TrashBinModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<TrashBinSaveData>(TrashBinSaveData::kKey);
    _save->Init();
    ValidateTrashUpgradeRemainingTime();
    RegisterTrashUpgradeCountdown();
}

void TrashBinModule::OnApplyAbAndRemoteConfig() {
    BaseModule::OnApplyAbAndRemoteConfig();
    // The event reads the feature flag afresh, so listeners learn a value that the new
    // configuration changed.
    RaiseUpgradeUpdated();
}

void TrashBinModule::OnApplicationPause(bool paused) {
    BaseModule::OnApplicationPause(paused);
    if (paused) {
        _hasPaused = true;
        return;
    }
    // A return with no pause before it is ignored, since InitSaveData has already done both steps.
    if (_hasPaused) {
        ValidateTrashUpgradeRemainingTime();
        RegisterTrashUpgradeCountdown();
    }
}

void TrashBinModule::OnDestroy() {
    // The countdown callback is bound to this object, so it is withdrawn before the module goes.
    UnregisterTrashUpgradeCountdown();
    BaseModule::OnDestroy();
}

bool TrashBinModule::IsTrashBinUpgradeUsable() const {
    return HasTrashBinUpgradeFeature() || _save->isTrashUpgrade;
}

bool TrashBinModule::IsInfiniteTrashUpgrade() const {
    return _save->isTrashUpgrade && _save->trashUpgradeDuration < 0;
}

bool TrashBinModule::IsCountdownTrashUpgrade() const {
    return _save->isTrashUpgrade && _save->trashUpgradeDuration > 0;
}

// Zero or negative once the upgrade has run out. A duration of -1 would give a time before the
// start, so callers here test the duration first.
TimeSpan TrashBinModule::GetTrashUpgradeRemainingTime() const {
    return TimeUtils::Diff(
        TimeUtils::NowTicks(),
        TimeUtils::AddMinutes(_save->lastActiveTrashUpgradeTick, _save->trashUpgradeDuration));
}

TimeSpan TrashBinModule::GetRemoveThemeBoxRemainingTime() const {
    return TimeUtils::Diff(
        TimeUtils::NowTicks(),
        TimeUtils::AddHours(_save->lastDeleteBoxTime, _config->TimeWaitRemoveTheme));
}

void TrashBinModule::OnRemoveThemeBox() {
    _save->lastDeleteBoxTime = TimeUtils::NowTicks();
}

// Timed claims add up from the first start: 30 more minutes on a 60-minute upgrade make the
// duration 90 and leave the start tick alone. An endless upgrade ignores them.
void TrashBinModule::ClaimTrashUpgradeReward(const RewardData& data) {
    if (data.type == RewardTypes::Infinite) {
        _save->trashUpgradeDuration = -1;
        SetActiveTrashUpgrade(true, true);
        return;
    }
    if (_save->trashUpgradeDuration < 0) {
        return;
    }
    // Zero means no timed upgrade is running, so the clock starts now; otherwise a new start would
    // give back minutes already used.
    if (_save->trashUpgradeDuration == 0) {
        _save->lastActiveTrashUpgradeTick = TimeUtils::NowTicks();
    }
    const long long sum = static_cast<long long>(_save->trashUpgradeDuration) + data.time;
    // Kept positive and finite: a sum past the range would read as infinite (-1) or none.
    _save->trashUpgradeDuration =
        static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    // Returns early when the upgrade is already on, so an extension reaches listeners through the
    // new countdown and not through the update event.
    SetActiveTrashUpgrade(true, false);
    RegisterTrashUpgradeCountdown();
}

void TrashBinModule::SetActiveTrashUpgrade(bool isSuperCharge, bool isForce) {
    if (!isForce && (IsInfiniteTrashUpgrade() || isSuperCharge == _save->isTrashUpgrade)) {
        return;
    }
    // Clearing the duration makes the next timed claim start a fresh clock instead of extending
    // the ended one.
    if (!isSuperCharge && _save->trashUpgradeDuration > 0) {
        _save->trashUpgradeDuration = 0;
    }
    _save->isTrashUpgrade = isSuperCharge;
    RaiseUpgradeUpdated();
    if (IsInfiniteTrashUpgrade()) {
        UnregisterTrashUpgradeCountdown();
    }
}

void TrashBinModule::RaiseUpgradeUpdated() {
    EventDispatcher::RaiseEvent(
        TrashEvents::ON_TRASH_UPGRADE_UPDATED,
        TrashEvents::TrashUpgradeUpdateData(HasTrashBinUpgradeFeature(), true,
                                            _save->isTrashUpgrade, IsInfiniteTrashUpgrade()));
}

void TrashBinModule::RegisterTrashUpgradeCountdown() {
    // Dropping the old countdown first means a changed duration does not leave two running.
    UnregisterTrashUpgradeCountdown();
    if (_save->isTrashUpgrade && _save->trashUpgradeDuration > 0) {
        EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_COUNTDOWN,
                                    TimeEvents::RegisterUpdateCountdownData(
                                        TrashUpgradeCountdown(), GetTrashUpgradeRemainingTime()));
    }
}

void TrashBinModule::UnregisterTrashUpgradeCountdown() {
    EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
                                TimeEvents::UnregisterUpdateCountdownData(TrashUpgradeCountdown()));
}

void TrashBinModule::ValidateTrashUpgradeRemainingTime() {
    // A duration of 0 is checked too and switches the upgrade off. The forced call raises the
    // update event even if the state stays the same.
    if (_save->isTrashUpgrade && _save->trashUpgradeDuration >= 0) {
        SetActiveTrashUpgrade(GetTrashUpgradeRemainingTime() > TimeSpan::Zero(), true);
    }
}

void TrashBinModule::OnUpdateTrashUpgradeRemainingTime(TimeSpan remaining, bool done) {
    // Sent before the switch-off, so the last timer event still reports the upgrade as on.
    EventDispatcher::RaiseEvent(TrashEvents::ON_TRASH_UPGRADE_TIMER_UPDATED,
                                TrashEvents::TrashUpgradeTimerUpdateData(
                                    _save->isTrashUpgrade, IsInfiniteTrashUpgrade(), remaining));
    if (done) {
        SetActiveTrashUpgrade(false, false);
    }
}

std::vector<CheatRow> TrashBinModule::CheatRows() {
    eng::WeakRef<TrashBinModule> self(this);
    return {
        {"Set TrashUpgrade Minutes", 1,
         [self](int minutes) {
             if (TrashBinModule* module = self.Get()) {
                 // The on/off state is left alone, so a countdown starts just when the upgrade is
                 // already on.
                 module->_save->lastActiveTrashUpgradeTick = TimeUtils::NowTicks();
                 module->_save->trashUpgradeDuration = minutes;
                 module->RegisterTrashUpgradeCountdown();
             }
         }},
        {"Set ThemeRemoveTime Seconds", 1,
         [self](int seconds) {
             if (TrashBinModule* module = self.Get()) {
                 // Works the cooldown backwards: with 12 hours and 10 seconds the stored time is
                 // 12 hours ago plus 10 seconds, which leaves 10 seconds to wait.
                 module->_save->lastDeleteBoxTime = TimeUtils::AddHours(
                     TimeUtils::AddSeconds(TimeUtils::NowTicks(), seconds),
                     -static_cast<double>(module->_config->TimeWaitRemoveTheme));
             }
         }},
    };
}

void TrashBinModule::AddCheatcode() {
    BaseModule::AddCheatcode();
    AddCheatRows(kTypeName, CheatRows());
}

}  // namespace kyv
