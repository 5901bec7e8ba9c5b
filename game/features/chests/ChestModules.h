#pragma once

#include <memory>
#include <vector>

#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/modules/BaseModule.h"
#include "game/economy/boosters/cheats/CheatRows.h"
#include "game/features/chests/ChestConfigs.h"
#include "game/features/chests/ChestSaveData.h"

namespace kyv {

// A reward track of ordered rows: progress counts toward the row in progress; each time
// the home screen shows and the progress has reached the row's target, the row is granted,
// its claim popup shows the rewards, the progress starts again at 0 and the next row is in
// progress. After the last row the track loops back to its loop row. Rows that could not
// run (none, a target below 1, a loop row that is not a row) are refused when the module
// is made: the track stays off.
class ChestTrackModule : public BaseModule, public ISaveableModule {
  public:
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return save_; }
    ChestSaveData& saveData() const { return *save_; }

    // The home-screen check: opens at most one row per showing.
    void UpdateProgress();
    void ClaimReward(const ChestRow& row);
    bool IsRewardAvailable() const { return save_->currentProgress >= _currentTarget; }
    int GetLoopedIndex(int i) const;
    const ChestRow* GetRewardFromIndex(int i) const;
    std::vector<CheatRow> CheatRows(const char* addLabel, const char* setLabel);

  protected:
    // Keeps the track's rows, or refuses them (logged, the module removed); true when kept.
    bool SetTrack(std::vector<ChestRow> rows, int unlockLevel, int loopIndexStart,
                  const char* owner);
    void AddListeners() override;
    void RemoveListeners() override;

    virtual std::shared_ptr<ChestSaveData> LoadSave() = 0;
    // First-run values of a new record.
    virtual void SeedFirstRun(ChestSaveData& /*save*/) {}
    virtual const char* Source() const = 0;
    virtual void RaiseUpdate(int current, int target) = 0;
    virtual void ShowClaimPopup(const std::vector<RewardData>& rewards) = 0;

    std::shared_ptr<ChestSaveData> save_ = std::make_shared<ChestSaveData>();
    std::vector<ChestRow> rows_;
    int unlockLevel_ = 1;
    int loopIndexStart_ = 1;
    int _currentTarget = 0;
    const ChestRow* _nextReward = nullptr;
};

// The level chest: one progress per won level.
class LevelChestModule : public ChestTrackModule {
  public:
    static constexpr const char* kTypeName = "_KYV.LevelChestModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void AddCheatcode() override;
    void OnLevelWin();
    // The row and progress a player at `level` starts in: the levels completed walk the
    // rows from the first, without granting them.
    int GetIndexFromLevel(int level, int& progress) const;

  protected:
    void AddListeners() override;
    void RemoveListeners() override;
    std::shared_ptr<ChestSaveData> LoadSave() override;
    void SeedFirstRun(ChestSaveData& save) override;
    const char* Source() const override { return "level_chest"; }
    void RaiseUpdate(int current, int target) override;
    void ShowClaimPopup(const std::vector<RewardData>& rewards) override;
    // Keeps the configuration and its rows; false when refused.
    bool TakeConfig(const std::shared_ptr<BaseModuleConfig>& config);

    std::shared_ptr<LevelChestModuleConfig> _config = std::make_shared<LevelChestModuleConfig>();
};

// The level chest run from a configuration of its own type.
class LevelChestV2Module : public LevelChestModule {
  public:
    static constexpr const char* kTypeName = "_KYV.LevelChestV2Module";
    void Init(std::shared_ptr<BaseModuleConfig> config) override;
};

// The star chest: the stars of each won level.
class StarChestModule : public ChestTrackModule {
  public:
    static constexpr const char* kTypeName = "_KYV.StarChestModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void AddCheatcode() override;
    void OnBeforeLevelWin(const EventList::GamePlay::BeforeLevelWinData& data);
    // Stars for the share of a level's time left: none below the first threshold (or for
    // no number), else one plus each following threshold reached in turn.
    int GetStarsFromPercentage(float percentage) const;
    int GetMaxStars() const { return _config->GetMaxStars(); }

  protected:
    void AddListeners() override;
    void RemoveListeners() override;
    std::shared_ptr<ChestSaveData> LoadSave() override;
    const char* Source() const override { return "star_chest"; }
    void RaiseUpdate(int current, int target) override;
    void ShowClaimPopup(const std::vector<RewardData>& rewards) override;

  private:
    std::shared_ptr<StarChestModuleConfig> _config = std::make_shared<StarChestModuleConfig>();
};

}  // namespace kyv
