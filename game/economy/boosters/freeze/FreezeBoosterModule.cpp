/*
 * Runs the freeze booster on top of its saved record. A grant changes the record, then reports the
 * new state, starts the countdown for a timed period and tells the boxes if the active state
 * flipped. Start-up goes through the same three steps for a record loaded from storage. While a
 * period runs, a listener called each second repeats the report, and the countdown's end takes
 * both subscriptions down.
 */
#include "game/economy/boosters/freeze/FreezeBoosterModule.h"

#include "engine/scene/Object.h"
#include "game/core/events/EventDispatcher.h"
#include "game/economy/rewards/RewardUtils.h"

namespace kyv {
namespace {

using FreezeEvents = EventList::FreezeBooster;
using TimeEvents = EventList::Time;

}  // namespace

void FreezeBoosterModule::Init(std::shared_ptr<BaseModuleConfig> config) {
    // A config of another type leaves the default one in place, so _config is not null here. The
    // cast makes a second pointer, so moving it leaves `config` intact for the base call.
    if (auto typed = std::dynamic_pointer_cast<FreezeBoosterModuleConfig>(config)) {
        _config = std::move(typed);
    }
    BaseModule::Init(std::move(config));
}

void FreezeBoosterModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<FreezeBoosterSaveData>(FreezeBoosterSaveData::kKey);
    _save->Init();
}

void FreezeBoosterModule::InitStart() {
    BaseModule::InitStart();
    // A period that ended while the app was closed still has the announced state on, so
    // this announces its end to the boxes.
    RaiseUpdated();
    RegisterBoosterCountdown();
    UpdateActiveState();
}

void FreezeBoosterModule::OnDestroy() {
    UnregisterBoosterCountdown();
    BaseModule::OnDestroy();
}

void FreezeBoosterModule::ClaimReward(const RewardData& data) {
    // An infinite grant leaves the timed fields alone. If an earlier countdown still ends later,
    // IsBoosterActive stays true and the boxes are told of no change.
    if (data.type == RewardTypes::Infinite) {
        _save->isInfinite = true;
    } else {
        _save->AddBoosterTime(data.time, false);
    }
    RaiseUpdated();
    RegisterBoosterCountdown();
    UpdateActiveState();
}

void FreezeBoosterModule::RaiseUpdated() {
    EventDispatcher::RaiseEvent(
        FreezeEvents::ON_FREEZE_BOOSTER_UPDATED,
        FreezeEvents::FreezeBoosterUpdateData(IsBoosterActive(), _save->isInfinite,
                                              GetBoosterRemainingTime()));
}

void FreezeBoosterModule::RegisterBoosterCountdown() {
    // An infinite booster has no end to count down to, and an inactive one has nothing left to
    // count.
    if (_save->isInfinite || !IsBoosterActive()) {
        return;
    }
    EventDispatcher::RaiseEvent(
        TimeEvents::REGISTER_UPDATE_COUNTDOWN,
        TimeEvents::RegisterUpdateCountdownData(BoosterCountdown(), GetBoosterRemainingTime()));
    // Claiming again during a running period registers the countdown with the longer remaining
    // time, but the flag keeps the listener for seconds from being subscribed twice.
    if (!_isSecSubscribed) {
        _isSecSubscribed = true;
        EventDispatcher::RaiseEvent(TimeEvents::REGISTER_UPDATE_SEC,
                                    TimeEvents::RegisterUpdateSecData(SecUpdate()));
    }
}

void FreezeBoosterModule::UnregisterBoosterCountdown() {
    EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
                                TimeEvents::UnregisterUpdateCountdownData(BoosterCountdown()));
    if (_isSecSubscribed) {
        _isSecSubscribed = false;
        EventDispatcher::RaiseEvent(TimeEvents::UNREGISTER_UPDATE_SEC,
                                    TimeEvents::UnregisterUpdateSecData(SecUpdate()));
    }
}

// Compares the real state with the last announced one and raises the event only on a difference.
// Adding minutes to a running booster therefore does not make the boxes rescale again.
void FreezeBoosterModule::UpdateActiveState() {
    const bool active = IsBoosterActive();
    if (active == _save->boosterState) {
        return;
    }
    // Stored before the event goes out, because listeners that read BoosterState during it must
    // see the new value.
    _save->boosterState = active;
    EventDispatcher::RaiseEvent(nullptr, FreezeEvents::ON_FREEZE_SPEED_CHANGE);
}

void FreezeBoosterModule::OnBoosterCountdownUpdate(TimeSpan /*remaining*/, bool done) {
    if (!done) {
        return;
    }
    UnregisterBoosterCountdown();
    RaiseUpdated();
    UpdateActiveState();
}

void FreezeBoosterModule::OnSecUpdate() {
    RaiseUpdated();
}

std::vector<CheatRow> FreezeBoosterModule::CheatRows() {
    // The rows can outlive the module, so they hold a weak reference and do nothing once it is
    // gone.
    eng::WeakRef<FreezeBoosterModule> self(this);
    return {
        {"Set FreezeBooster", 69,
         [self](int minutes) {
             FreezeBoosterModule* module = self.Get();
             // Setting the time applies only to a running timed period; an inactive or infinite
             // booster is left as it is.
             if (module != nullptr && module->IsBoosterActive() && !module->IsInfinite()) {
                 module->_save->AddBoosterTime(minutes, true);
             }
         }},
        {"Add FreezeBooster", 69,
         [self](int minutes) {
             if (FreezeBoosterModule* module = self.Get()) {
                 module->ClaimReward(
                     RewardData(RewardUtils::QUICK_FREEZE, RewardTypes::Time, minutes));
             }
         }},
    };
}

void FreezeBoosterModule::AddCheatcode() {
    BaseModule::AddCheatcode();
    AddCheatRows(kTypeName, CheatRows());
}

}  // namespace kyv
