/*
 * Drives per-second, per-day and countdown callbacks from the frame update. Listeners register
 * through dispatcher events; Update gathers frame time, and each tick runs the second callbacks,
 * then the countdowns, then the day check. A pause stops the ticking, and the resume takes its
 * length off the countdowns and adds it to the start of the interstitial cooldown. Callbacks may
 * register and unregister while they are being called, so every walk goes over a copy and looks
 * each callback up again in the live list. Countdowns need InitAwake first, and the day check
 * needs InitSaveData.
 */
#include "game/core/time/TimeModule.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/time/IFullAdsCooldown.h"
#include "game/core/utils/TimeUtils.h"

namespace kyv {
namespace {

using TimeEvents = EventList::Time;

constexpr double kSecondTolerance = 1e-6;

// Removes one registration, the newest equal one: from A, B, A it leaves A, B. The base() of a
// reverse iterator points one past its element, hence the step with std::next before erasing. A
// callback that is not listed changes nothing.
template <typename Callback>
void RemoveLatest(std::vector<Callback>& list, const Callback& callback) {
    auto found = std::find(list.rbegin(), list.rend(), callback);
    if (found != list.rend()) {
        list.erase(std::next(found).base());
    }
}

template <typename Callback>
bool Contains(const std::vector<Callback>& list, const Callback& callback) {
    return std::find(list.begin(), list.end(), callback) != list.end();
}

// Calls each callback of a copy of the list, skipping the ones unregistered meanwhile. The
// copy lives in `scratch`, kept between ticks: member delegates copy without allocating.
template <typename Callback>
void CallEach(const std::vector<Callback>& list, eng::ScratchList<Callback>& scratch) {
    // The snapshot is a reference obtained from the lease, so the lease is held until the walk
    // ends.
    auto lease = scratch.Lend();
    std::vector<Callback>& snapshot = lease.value();
    snapshot.assign(list.begin(), list.end());
    for (const Callback& callback : snapshot) {
        // Tested by equality against the live list. A callback registered during the walk is not
        // in the snapshot and waits for the next one.
        if (Contains(list, callback)) {
            callback();
        }
    }
}

}  // namespace

void TimeModule::InitAwake() {
    BaseModule::InitAwake();
    // Until this list exists, countdown registrations are ignored and the countdown passes do
    // nothing.
    _dictCountdownCallbacks = std::make_unique<std::vector<Countdown>>();
}

void TimeModule::InitSaveData() {
    BaseModule::InitSaveData();
    _save = BaseModule::GetSaveData<TimeSaveData>(TimeSaveData::kKey);
}

void TimeModule::AddListeners() {
    BaseModule::AddListeners();
    EventDispatcher::RegisterListener<TimeEvents::RegisterUpdateSecData>(
        this, TimeEvents::REGISTER_UPDATE_SEC, {this, &TimeModule::RegisterUpdateSec});
    EventDispatcher::RegisterListener<TimeEvents::RegisterUpdateDayData>(
        this, TimeEvents::REGISTER_UPDATE_DAY, {this, &TimeModule::RegisterUpdateDay});
    EventDispatcher::RegisterListener<TimeEvents::RegisterUpdateCountdownData>(
        this, TimeEvents::REGISTER_UPDATE_COUNTDOWN, {this, &TimeModule::RegisterUpdateCountdown});
    EventDispatcher::RegisterListener<TimeEvents::UnregisterUpdateSecData>(
        this, TimeEvents::UNREGISTER_UPDATE_SEC, {this, &TimeModule::UnregisterUpdateSec});
    EventDispatcher::RegisterListener<TimeEvents::UnregisterUpdateDayData>(
        this, TimeEvents::UNREGISTER_UPDATE_DAY, {this, &TimeModule::UnregisterUpdateDay});
    EventDispatcher::RegisterListener<TimeEvents::UnregisterUpdateCountdownData>(
        this, TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
        {this, &TimeModule::UnregisterUpdateCountdown});
}

// Mirrors AddListeners: each event is paired with the same receiver and method as there, so a
// listener added to one belongs in the other too.
void TimeModule::RemoveListeners() {
    BaseModule::RemoveListeners();
    EventDispatcher::UnregisterListener<TimeEvents::RegisterUpdateSecData>(
        this, TimeEvents::REGISTER_UPDATE_SEC, {this, &TimeModule::RegisterUpdateSec});
    EventDispatcher::UnregisterListener<TimeEvents::RegisterUpdateDayData>(
        this, TimeEvents::REGISTER_UPDATE_DAY, {this, &TimeModule::RegisterUpdateDay});
    EventDispatcher::UnregisterListener<TimeEvents::RegisterUpdateCountdownData>(
        this, TimeEvents::REGISTER_UPDATE_COUNTDOWN, {this, &TimeModule::RegisterUpdateCountdown});
    EventDispatcher::UnregisterListener<TimeEvents::UnregisterUpdateSecData>(
        this, TimeEvents::UNREGISTER_UPDATE_SEC, {this, &TimeModule::UnregisterUpdateSec});
    EventDispatcher::UnregisterListener<TimeEvents::UnregisterUpdateDayData>(
        this, TimeEvents::UNREGISTER_UPDATE_DAY, {this, &TimeModule::UnregisterUpdateDay});
    EventDispatcher::UnregisterListener<TimeEvents::UnregisterUpdateCountdownData>(
        this, TimeEvents::UNREGISTER_UPDATE_COUNTDOWN,
        {this, &TimeModule::UnregisterUpdateCountdown});
}

void TimeModule::InitStart() {
    BaseModule::InitStart();
    // Reaches only the day callbacks registered by now.
    CheckDay();
}

// Duplicates are kept: a callback registered twice is called twice per tick and needs two
// unregistrations.
void TimeModule::RegisterUpdateSec(const TimeEvents::RegisterUpdateSecData& data) {
    if (data.onUpdateSec) {
        _onSecUpdate.push_back(data.onUpdateSec);
    }
}

void TimeModule::RegisterUpdateDay(const TimeEvents::RegisterUpdateDayData& data) {
    if (data.onUpdateDay) {
        _onDayUpdate.push_back(data.onUpdateDay);
    }
}

// Keeps one entry per callback. Registering a known callback again overwrites its remaining time
// in place and gives it a new registration number, by which CorrectForPause tells a renewed
// countdown from the one it was handling.
void TimeModule::RegisterUpdateCountdown(const TimeEvents::RegisterUpdateCountdownData& data) {
    if (!data.onUpdateCountdown || !_dictCountdownCallbacks) {
        return;
    }
    const std::uint64_t registration = ++_nextRegistration;
    if (Countdown* existing = FindCountdown(data.onUpdateCountdown)) {
        existing->remaining = data.remainingTime;
        existing->registration = registration;
        return;
    }
    _dictCountdownCallbacks->push_back({data.onUpdateCountdown, data.remainingTime, registration});
}

void TimeModule::UnregisterUpdateSec(const TimeEvents::UnregisterUpdateSecData& data) {
    if (data.onUpdateSec) {
        RemoveLatest(_onSecUpdate, data.onUpdateSec);
    }
}

void TimeModule::UnregisterUpdateDay(const TimeEvents::UnregisterUpdateDayData& data) {
    if (data.onUpdateDay) {
        RemoveLatest(_onDayUpdate, data.onUpdateDay);
    }
}

void TimeModule::UnregisterUpdateCountdown(const TimeEvents::UnregisterUpdateCountdownData& data) {
    if (data.onUpdateCountdown) {
        RemoveCountdown(data.onUpdateCountdown);
    }
}

// The pointer leads into the vector, so adding or removing a countdown can invalidate it. Callers
// look the entry up again after running a callback.
TimeModule::Countdown* TimeModule::FindCountdown(const CountdownCallback& callback) {
    if (!_dictCountdownCallbacks) {
        return nullptr;
    }
    for (Countdown& entry : *_dictCountdownCallbacks) {
        if (entry.callback == callback) {
            return &entry;
        }
    }
    return nullptr;
}

void TimeModule::RemoveCountdown(const CountdownCallback& callback) {
    if (!_dictCountdownCallbacks) {
        return;
    }
    auto& entries = *_dictCountdownCallbacks;
    entries.erase(
        std::remove_if(entries.begin(), entries.end(),
                       [&](const Countdown& entry) { return entry.callback == callback; }),
        entries.end());
}

std::vector<std::pair<TimeModule::CountdownCallback, TimeSpan>> TimeModule::Countdowns() const {
    std::vector<std::pair<CountdownCallback, TimeSpan>> out;
    if (_dictCountdownCallbacks) {
        for (const Countdown& entry : *_dictCountdownCallbacks) {
            out.emplace_back(entry.callback, entry.remaining);
        }
    }
    return out;
}

void TimeModule::Update() {
    if (_isPauseUpdate) {
        return;
    }
    _deltaTime += static_cast<double>(eng::Time::deltaTime());
    // The tolerance absorbs the rounding of frame times that are a fraction of a second
    // (1/60 s is not exact in float), far below a frame.
    if (_deltaTime < 1.0 - kSecondTolerance) {
        return;
    }
    // What lies beyond the second is dropped: the next tick comes a full second later.
    _deltaTime = 0.0;
    OnSecUpdate();
    CheckDay();
}

// The countdowns come second, so one that a second callback has just registered already loses a
// second in this same tick.
void TimeModule::OnSecUpdate() {
    CallEach(_onSecUpdate, _callbackWalk);
    CountdownPass();
}

void TimeModule::OnDayUpdate() {
    CallEach(_onDayUpdate, _callbackWalk);
}

// Takes one second off each countdown and reports the result. A countdown of 2.5 s reports 1.5 s,
// 0.5 s and then -0.5 s as finished, so owners must expect a negative remainder.
void TimeModule::CountdownPass() {
    if (!_dictCountdownCallbacks) {
        return;
    }
    // Only the callbacks are copied; the times are read from the live entries, so a change made by
    // an earlier callback counts at once. Countdowns added during the pass wait for the next tick.
    auto lease = _countdownWalk.Lend();
    std::vector<CountdownCallback>& present = lease.value();
    for (const Countdown& entry : *_dictCountdownCallbacks) {
        present.push_back(entry.callback);
    }
    for (const CountdownCallback& callback : present) {
        Countdown* entry = FindCountdown(callback);
        if (entry == nullptr) {
            continue;  // unregistered by an earlier callback of this pass
        }
        const TimeSpan remaining = entry->remaining - TimeSpan::FromTicks(eng::kTicksPerSecond);
        const bool finished = remaining <= TimeSpan::Zero();
        // The entry is settled before its owner hears of it, so the owner may register
        // the countdown again from its callback.
        if (finished) {
            // After this, `entry` must not be used any more, while `callback` stays valid because
            // it belongs to the copied list.
            RemoveCountdown(callback);
        } else {
            entry->remaining = remaining;
        }
        callback(remaining, finished);
    }
}

void TimeModule::CheckDay() {
    if (!_save) {
        return;
    }
    const std::int64_t today = TimeUtils::ToTicks(TimeUtils::TodayDate());
    // Any difference counts, so a clock set back to an earlier date also triggers the day
    // callbacks.
    if (_save->lastDayTick != today) {
        // The callbacks run before the new day is saved, so the save data still holds the previous
        // day while they do.
        OnDayUpdate();
        _save->SetLastDay(today);
    }
}

void TimeModule::OnApplicationPause(bool paused) {
    if (paused) {
        _isPauseFirstTime = true;
        // Freezes the ticking; the part of a second gathered so far stays in `_deltaTime` and
        // counts on after the resume.
        _isPauseUpdate = true;
        _lastPauseTicks = TimeUtils::NowTicks();
        return;
    }
    // The resume report the engine sends at start-up comes before any pause: ignored.
    if (_isPauseFirstTime) {
        OnResume();
    }
}

// The pause is measured between two clock readings, not by frame time. Ticking restarts only after
// the correction, so no tick sees uncorrected countdowns.
void TimeModule::OnResume() {
    _lastResumeTicks = TimeUtils::NowTicks();
    CorrectForPause(TimeUtils::Diff(_lastPauseTicks, _lastResumeTicks));
    _isPauseUpdate = false;
}

// Takes the whole pause off each countdown in one step. After a pause of 10 s, a countdown of 30 s
// reports 20 s and goes on, while one of 8 s reports -2 s as finished and is removed. The cooldown
// is moved even when there is no countdown list.
void TimeModule::CorrectForPause(TimeSpan pause) {
    if (_dictCountdownCallbacks) {
        auto lease = _countdownWalk.Lend();
        std::vector<CountdownCallback>& present = lease.value();
        for (const Countdown& entry : *_dictCountdownCallbacks) {
            present.push_back(entry.callback);
        }
        for (const CountdownCallback& callback : present) {
            const Countdown* entry = FindCountdown(callback);
            if (entry == nullptr) {
                continue;
            }
            const TimeSpan remaining = entry->remaining - pause;
            const bool finished = remaining <= TimeSpan::Zero();
            // Copied before the call, because the callback may change the list and leave `entry`
            // dangling.
            const std::uint64_t registration = entry->registration;
            // Here the owner hears first and the entry is settled after; an owner that
            // registered its countdown again from the callback keeps that registration.
            callback(remaining, finished);
            Countdown* after = FindCountdown(callback);
            // No entry means that the callback unregistered itself; another number means that it
            // registered again. If the 8 s countdown above is renewed with 60 s, the 60 s stay
            // untouched.
            if (after == nullptr || after->registration != registration) {
                continue;
            }
            if (finished) {
                RemoveCountdown(callback);
            } else {
                after->remaining = remaining;
            }
        }
    }
    MoveInterstitialCooldown(pause);
}

void TimeModule::MoveInterstitialCooldown(TimeSpan pause) {
    IFullAdsCooldown* cooldown = scene().FindObjectOfType<IFullAdsCooldown>(true);
    if (cooldown == nullptr) {
        return;
    }
    // A negative start means no interstitial has been shown yet: there is no cooldown to
    // move, and moving it would start one.
    const float start = cooldown->GetTimeShowFullAds();
    if (start < 0.0f) {
        return;
    }
    // Moving the start forward by the pause leaves the elapsed time as it was: shown at 100 s with
    // a pause of 30 s, the cooldown now counts from 130 s.
    cooldown->SetTimeShowFullAds(start + static_cast<float>(pause.TotalSeconds()));
}

}  // namespace kyv
