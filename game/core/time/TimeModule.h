#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Reusable.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/core/modules/BaseModule.h"
#include "game/core/modules/ModuleContracts.h"
#include "game/core/time/TimeSaveData.h"
#include "game/core/utils/TimeSpan.h"

namespace kyv {

// The time service: a tick once per second of scaled frame time, a signal when the local
// date changes, and a registry of countdowns decremented by one second per tick and
// reported to their owners. Owners reach it through the bus ("Time.UPDATE_SEC",
// "Time.UPDATE_DAY", "Time.UPDATE_COUNTDOWN" and their unregister events). While the app
// is paused nothing ticks; on resume every countdown and the interstitial cooldown are
// corrected for the time away.
//
// Callbacks run inside the module's frame and pause callbacks and may raise the time
// events themselves. In a pass over the countdowns, the entries present when the pass
// began are processed once each while they stay registered; entries added during a pass
// wait for the next one, and a callback that registers its own countdown again keeps that
// new registration.
class TimeModule : public BaseModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.TimeModule";

    using SecondCallback = eng::Delegate<void()>;
    using DayCallback = eng::Delegate<void()>;
    using CountdownCallback = EventList::Time::CountdownCallback;

    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<TimeSaveData>& saveData() const { return _save; }

    // Handlers of the six time events (a missing callback is ignored).
    void RegisterUpdateSec(const EventList::Time::RegisterUpdateSecData& data);
    void RegisterUpdateDay(const EventList::Time::RegisterUpdateDayData& data);
    void RegisterUpdateCountdown(const EventList::Time::RegisterUpdateCountdownData& data);
    void UnregisterUpdateSec(const EventList::Time::UnregisterUpdateSecData& data);
    void UnregisterUpdateDay(const EventList::Time::UnregisterUpdateDayData& data);
    void UnregisterUpdateCountdown(const EventList::Time::UnregisterUpdateCountdownData& data);

    // One tick's parts on demand: the per-second callbacks then the countdown pass; the
    // day callbacks.
    void OnSecUpdate();
    void OnDayUpdate();

    // The countdowns in registry order, with their remaining time.
    std::vector<std::pair<CountdownCallback, TimeSpan>> Countdowns() const;
    bool isPauseUpdate() const { return _isPauseUpdate; }

  protected:
    void InitAwake() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void InitStart() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    struct Countdown {
        CountdownCallback callback;
        TimeSpan remaining{};
        // Bumped by every registration, so a pass can tell that the owner registered the
        // countdown again from inside its callback.
        std::uint64_t registration = 0;
    };

    Countdown* FindCountdown(const CountdownCallback& callback);
    void RemoveCountdown(const CountdownCallback& callback);
    void CountdownPass();
    // Calls the day callbacks and stores today when the stored date is another one.
    void CheckDay();
    void OnResume();
    // Takes the pause length off every countdown and moves the interstitial cooldown.
    void CorrectForPause(TimeSpan pause);
    void MoveInterstitialCooldown(TimeSpan pause);

    std::shared_ptr<TimeSaveData> _save;
    std::vector<SecondCallback> _onSecUpdate;
    std::vector<DayCallback> _onDayUpdate;
    std::unique_ptr<std::vector<Countdown>> _dictCountdownCallbacks;
    // What a walk over the callbacks or the countdowns started with (storage kept between
    // ticks, so a tick allocates nothing).
    eng::ScratchList<SecondCallback> _callbackWalk;
    eng::ScratchList<CountdownCallback> _countdownWalk;
    std::uint64_t _nextRegistration = 0;
    bool _isPauseUpdate = false;
    // Summed in double: a float sum of 60 frames of 1/60 s stays just below one second, so a
    // tick would come only every 61 frames and every countdown would run slow.
    double _deltaTime = 0.0;
    bool _isPauseFirstTime = false;
    std::int64_t _lastPauseTicks = 0;
    std::int64_t _lastResumeTicks = 0;
};

}  // namespace kyv
