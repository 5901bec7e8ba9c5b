#pragma once

#include "game/services/analytics/TrackingSources.h"

#include <memory>
#include <vector>

#include "game/board/module/GameModuleConfig.h"
#include "game/board/module/GameSaveData.h"
#include "game/core/events/EventParam.h"
#include "game/core/modules/BaseModule.h"
#include "game/economy/lives/LifeRoles.h"

namespace kyv {

// The level flow of the endless board. Once the loading popup has closed it builds the
// run-time theme list and starts the first game of the run; every new game reports the
// level analytics, lays the jar out, asks the board's owner to build (or re-enter) the
// board, and marks the game as showing. It answers the win, lose, end, restart, skip and
// quit events, flips the hint setting, and keeps the record that tells the next launch
// whether the app ended during play and when it last paused.
class GameModule : public BaseModule,
                   public ISaveableModule,
                   public IGameSessionState,
                   public KYV::ILevelTypeSource {
  public:
    static constexpr const char* kTypeName = "_KYV.GameModule";

    std::vector<int> m_ListLevelAttribution;
    std::vector<int> m_ListLevelFirstTimeAttribution;
    std::vector<int> ListEventInterAttribution;

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    void OnApplyAbAndRemoteConfig() override;

    const std::shared_ptr<GameSaveData>& Save() const { return _save; }
    const GameModuleConfig& config() const { return *_config; }
    LastSessionState LastSession() const override;
    // The difficulty of the level's data in lower case; "normal" for an unlisted level.
    std::string LevelTypeName(int level) const override;

    // Counts the game, reports "play_level" (and the first-time and numbered events that
    // apply) and asks for a save.
    void PushPlayLevelEvent();

  protected:
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnToggleHintSettings();
    void OnTryPlayNewGame();
    void OnNewGame();
    void OnLevelWin();
    void OnLevelEnd();
    void OnLevelLose();
    void OnLevelSkip();
    void OnLevelRestart();
    void OnLevelQuit();
    void OnPushShowInter(const KYV::EventParam& param);
    void OnScreenHomeShow();
    void OnApplicationPauseEvent();
    void OnApplicationQuitEvent();

    void OnGameOver();
    bool CanPlayGame() const;
    // The level controller is in its Win state.
    bool IsWin() const;

    std::shared_ptr<GameModuleConfig> _config = std::make_shared<GameModuleConfig>();
    std::shared_ptr<GameSaveData> _save = std::make_shared<GameSaveData>();
};

}  // namespace kyv
