#pragma once

#include <cstdint>
#include <memory>

#include "game/core/events/list/LifeEvents.h"
#include "game/core/events/list/TimeEvents.h"
#include "game/core/modules/BaseModule.h"
#include "game/economy/lives/LifeModuleConfig.h"
#include "game/economy/lives/LifeSaveData.h"

namespace kyv {

// Lives gate the start of a level: one may start while a life is left or infinite lives
// run. Lives come back one per period on the local clock (also while the app is closed),
// by a refill to the cap paid with currency, by a rewarded advertisement, or through a
// period of infinite lives. Quitting a level costs one, and so does ending the app while
// the board was showing (taken at the next launch).
class LifeModule : public BaseModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.LifeModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<LifeSaveData>& saveData() const { return _save; }
    const LifeModuleConfig& config() const { return *_config; }

    bool CanPlayGame() const;
    // The premium cap of the game pass while its premium tier is active, else the normal cap.
    int GetMaxLife() const;
    bool IsMaxLife() const;
    int GetCurrentLife() const { return _save->currentLife; }
    // Infinite for ever, or a period whose end lies ahead.
    bool IsInfiniteLifeActive() const;
    // May be negative, or longer than one period when the clock was set back.
    TimeSpan GetTimeToNextLife() const;
    // Zero for infinite lives for ever.
    TimeSpan GetInfiniteLifeRemainingTime() const;
    // What the views show; no time in it is below zero.
    EventList::Life::LifeUpdatedData GetLifeUpdatedData() const;
    void RaiseLifeUpdatedEvent();

    // Adds (or with a negative amount takes) lives, kept within 0..cap; restarts the clock
    // when asked; reports; keeps the refill countdown going while below the cap.
    void AddLife(int amount, bool isResetTime);
    void RefillMaxLife();
    // Starts a period of that many minutes, or lengthens the running one from its start;
    // -1 makes infinite lives permanent. Refills to the cap.
    void AddInfiniteLife(int minutes);
    // At launch: when the previous session ended with the board showing, one life is lost.
    void CheckLevelQuitLastSession();
    // The refill for the time away, at start and on return from the background.
    void CheckLifeRefillOnOpen();

    EventList::Time::CountdownCallback AddLifeCountdown() {
        return {this, &LifeModule::OnAddLifeCountdownUpdated};
    }
    EventList::Time::CountdownCallback InfiniteLifeCountdown() {
        return {this, &LifeModule::OnInfiniteLifeCountdownUpdated};
    }

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    void RegisterAddLifeCountdown();
    void UnregisterAddLifeCountdown();
    void RegisterInfiniteLifeCountdown();
    void UnregisterInfiniteLifeCountdown();
    // The local ticks at which a timed period ends (its start for no period).
    std::int64_t InfiniteLifeEndTicks() const;
    // After a timed period has ended below the cap, the refill counts from its end.
    void StartRefillAfterInfiniteLife();

    void OnUpdateSec();
    void OnAddLifeCountdownUpdated(TimeSpan remaining, bool done);
    void OnInfiniteLifeCountdownUpdated(TimeSpan remaining, bool done);
    void OnLevelQuit();
    void OnRequestMinusLife(const EventList::Life::RequestMinusLifeData& data);
    void OnRequestRefillMaxLife(const EventList::Life::RequestRefillMaxLifeData& data);
    void OnRequestAddLifeRA(const EventList::Life::RequestAddLifeDataRA& data);
    void OnRequestAddInfiniteLife(const EventList::Life::RequestAddInfiniteLifeData& data);
    void OnActivatePremium();

    std::shared_ptr<LifeModuleConfig> _config = std::make_shared<LifeModuleConfig>();
    std::shared_ptr<LifeSaveData> _save = std::make_shared<LifeSaveData>();
    bool _hasPaused = false;
};

}  // namespace kyv
