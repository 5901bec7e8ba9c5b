#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/json/JsonFields.h"
#include "game/core/modules/BaseModuleSaveData.h"
#include "game/features/pass/GamePassTypes.h"

namespace kyv {

class GamePassModuleConfig;

// The game pass's record: the experience toward the level being worked on (every level
// below it is reached), this season's claim states, the active tracks, the season's start
// and whether it ended and waits to be settled, and whether the info popup was shown.
class GamePassSaveData : public BaseModuleSaveData {
  public:
    static constexpr const char* kKey = "_KYV.GamePassModule";

    bool isInit = false;
    int currentExp = 0;
    int currentTargetLevel = 0;
    std::vector<GamePassRewardState> listRewardStates;
    std::vector<GamePassTiers> listActivatedTiers;
    bool isSeasonStarted = false;
    std::int64_t seasonStartTicks = 0;
    bool isPendingEndSeason = false;
    bool hasShowedPopupFirstTime = false;

    std::string Key() const override { return kKey; }
    void Init() override {}
    void SetValue(const std::string& json);

    // Fresh progress and every state Locked; the tracks become [Free] unless
    // `keepTracks`; a season starts now when asked.
    void ResetSeason(const GamePassModuleConfig& config, bool startNewSeason, bool keepTracks);
    GamePassRewardState* GetRewardState(int level, GamePassTiers tier);
    std::vector<GamePassRewardState*> GetAllClaimableRewards();
    // False when the track was active already.
    bool ActivateTier(GamePassTiers tier);
    bool IsTierActive(GamePassTiers tier) const;
    bool IsLevelUnlock(int level) const { return level < currentTargetLevel; }

    MJ_JSON_FIELDS(isInit, currentExp, currentTargetLevel, listRewardStates, listActivatedTiers,
                   isSeasonStarted, seasonStartTicks, isPendingEndSeason, hasShowedPopupFirstTime)

  protected:
    nlohmann::ordered_json FieldsToJson() const override;
};

}  // namespace kyv
