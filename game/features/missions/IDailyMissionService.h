#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/features/missions/DailyMissionConfig.h"

namespace kyv {

// Daily missions: named counters with a target, claimed once, all reset once a day.
class IDailyMissionService {
  public:
    virtual ~IDailyMissionService() = default;

    virtual void SetConfig(const std::vector<DailyMissionConfig>& configs) = 0;
    virtual void AddValue(const std::string& key, int value) = 0;
    virtual void SetValue(const std::string& key, int value) = 0;
    virtual void SetValueIfHigher(const std::string& key, int value) = 0;
    virtual int GetValue(const std::string& key) = 0;
    virtual int GetConditionValue(const std::string& key) = 0;
    virtual bool IsProgressDone(const std::string& key) = 0;
    virtual bool IsClaimedReward(const std::string& key) = 0;
    virtual bool IsRewardUnClaim(const std::string& key) = 0;
    virtual void ClaimReward(const std::string& key) = 0;
    virtual int GetReward(const std::string& key) = 0;
    virtual int GetSkipCost(const std::string& key) = 0;
    virtual bool IsCanSkip(const std::string& key) = 0;
    // Whole seconds until the next 04:00 local time.
    virtual std::uint32_t GetSecondsRemainTime() = 0;
    virtual void SaveData() = 0;
};

}  // namespace kyv
