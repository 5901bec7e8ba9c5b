#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/core/json/Dictionary.h"
#include "game/core/utils/DateTime.h"
#include "game/features/missions/IDailyMissionService.h"

namespace KYV {
class IDataService;
}  // namespace KYV

namespace kyv {

// The daily mission service over a key-value data service: the mission map is stored whole
// under one key and the time of the last reset under another. Every progress or claim
// operation first checks for a new day: on a new calendar day, from `hourChangeDay` (local
// time) on, every mission starts again from nothing.
class DailyMissionModule : public IDailyMissionService {
  public:
    DailyMissionModule(std::string saveKey, std::string lastDayKey, int hourChangeDay,
                       KYV::IDataService& data);

    void SetConfig(const std::vector<DailyMissionConfig>& configs) override;
    void AddValue(const std::string& key, int value) override;
    void SetValue(const std::string& key, int value) override;
    void SetValueIfHigher(const std::string& key, int value) override;
    int GetValue(const std::string& key) override;
    int GetConditionValue(const std::string& key) override;
    bool IsProgressDone(const std::string& key) override;
    bool IsClaimedReward(const std::string& key) override;
    bool IsRewardUnClaim(const std::string& key) override;
    void ClaimReward(const std::string& key) override;
    int GetReward(const std::string& key) override;
    int GetSkipCost(const std::string& key) override;
    bool IsCanSkip(const std::string& key) override;
    std::uint32_t GetSecondsRemainTime() override;
    void SaveData() override;

    // Fresh progress for every configured mission, written at once with the reset time.
    void SetEmptyMissionData();
    void CheckNewDay();
    DateTime LoadLastDay();
    void SaveLastDay();

    // The hour of GetSecondsRemainTime's reset.
    static constexpr int kRemainTimeHour = 4;

  private:
    // The mission of the key; a key the map does not hold (a mission added to the
    // configuration since the stored map was made) gets a fresh record.
    MissionData& Mission(const std::string& key);
    const DailyMissionConfig* Definition(const std::string& key) const;
    void WriteMissions();

    std::string m_SaveKey;
    std::string m_LastDayKey;
    int m_HourChangeDay = 0;
    KYV::IDataService& m_Data;
    std::optional<DateTime> m_LastDay;
    std::map<std::string, DailyMissionConfig> m_Configs;
    json::Dictionary<MissionData> m_MissionData;
};

}  // namespace kyv
