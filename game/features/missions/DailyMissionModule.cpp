/*
 * Keeps named mission counters in memory, rolls them over once a day and hands them to a data
 * service. SetConfig comes first: it fills the configuration, then loads the stored map or builds
 * a fresh one. Progress and claim calls go through CheckNewDay and then reach their record through
 * Mission, while targets, rewards and skip terms come from the configuration. Changed counters
 * stay in memory until SaveData; a reset passes the map and its time to the service itself.
 */
#include "game/features/missions/DailyMissionModule.h"

#include "engine/core/PlainText.h"

#include "game/core/utils/TimeSpan.h"
#include "game/core/utils/TimeUtils.h"
#include "game/persistence/services/IDataService.h"

namespace kyv {

DailyMissionModule::DailyMissionModule(std::string saveKey, std::string lastDayKey,
                                       int hourChangeDay, KYV::IDataService& data)
    : m_SaveKey(std::move(saveKey)),
      m_LastDayKey(std::move(lastDayKey)),
      m_HourChangeDay(hourChangeDay),
      m_Data(data) {}

// Configurations are merged by KeyName, so a repeated key keeps its last entry and keys from an
// earlier call stay. They must be in place before SetEmptyMissionData, which makes its records
// from them.
void DailyMissionModule::SetConfig(const std::vector<DailyMissionConfig>& configs) {
    for (const DailyMissionConfig& config : configs) {
        m_Configs[config.KeyName] = config;
    }
    auto stored = m_Data.ReadObject<json::Dictionary<MissionData>>(m_SaveKey);
    if (!stored.value) {
        SetEmptyMissionData();
        return;
    }
    m_MissionData = std::move(*stored.value);
    // A map stored before the reset time was kept with it starts its day now.
    if (!m_Data.HasKey(m_LastDayKey)) {
        SaveLastDay();
    }
}

void DailyMissionModule::SetEmptyMissionData() {
    m_MissionData.clear();
    for (const auto& [key, config] : m_Configs) {
        m_MissionData.emplace(key, MissionData(key));
    }
    WriteMissions();
    // The reset time goes with the map it belongs to: without it a later launch would take
    // its own start for the last reset and never see the day change.
    SaveLastDay();
}

// Both the date and the hour must allow a reset. With a change hour of 4 and a last reset on
// Monday at 10:00, a call on Tuesday at 02:00 passes the date test but not the hour test and keeps
// progress. The first call from 04:00 on clears it, and the new reset date then blocks another
// until Wednesday.
void DailyMissionModule::CheckNewDay() {
    const DateTime last = LoadLastDay();
    const DateTime now(TimeUtils::NowTicks());
    if (last.Date() == now.Date()) {
        return;
    }
    if (now.Hour() >= m_HourChangeDay) {
        SetEmptyMissionData();
    }
}

// Parsed once, then served from m_LastDay. Text that is not a whole number counts as a reset
// happening now, so CheckNewDay sees no day change.
DateTime DailyMissionModule::LoadLastDay() {
    if (!m_LastDay) {
        const std::string text = m_Data.GetString(m_LastDayKey, "");
        std::int64_t ticks = 0;
        m_LastDay =
            eng::ParseWholeNumber(text, ticks) ? DateTime(ticks) : DateTime(TimeUtils::NowTicks());
    }
    return *m_LastDay;
}

void DailyMissionModule::SaveLastDay() {
    m_LastDay = DateTime(TimeUtils::NowTicks());
    m_Data.SetString(m_LastDayKey, std::to_string(m_LastDay->Ticks()));
}

// The reference points into m_MissionData, which a reset clears, so callers run CheckNewDay before
// taking it.
MissionData& DailyMissionModule::Mission(const std::string& key) {
    auto found = m_MissionData.find(key);
    if (found == m_MissionData.end()) {
        found = m_MissionData.emplace(key, MissionData(key)).first;
    }
    return found->second;
}

const DailyMissionConfig* DailyMissionModule::Definition(const std::string& key) const {
    const auto found = m_Configs.find(key);
    return found == m_Configs.end() ? nullptr : &found->second;
}

void DailyMissionModule::AddValue(const std::string& key, int value) {
    CheckNewDay();
    Mission(key).Value += value;
}

void DailyMissionModule::SetValue(const std::string& key, int value) {
    CheckNewDay();
    Mission(key).Value = value;
}

void DailyMissionModule::SetValueIfHigher(const std::string& key, int value) {
    CheckNewDay();
    MissionData& mission = Mission(key);
    if (value > mission.Value) {
        mission.Value = value;
    }
}

int DailyMissionModule::GetValue(const std::string& key) {
    CheckNewDay();
    return Mission(key).Value;
}

int DailyMissionModule::GetConditionValue(const std::string& key) {
    CheckNewDay();
    const DailyMissionConfig* config = Definition(key);
    return config != nullptr ? config->ConditionValue : 0;
}

bool DailyMissionModule::IsProgressDone(const std::string& key) {
    CheckNewDay();
    const DailyMissionConfig* config = Definition(key);
    return config != nullptr && Mission(key).Value >= config->ConditionValue;
}

bool DailyMissionModule::IsClaimedReward(const std::string& key) {
    CheckNewDay();
    return Mission(key).IsClaimed;
}

bool DailyMissionModule::IsRewardUnClaim(const std::string& key) {
    return IsProgressDone(key) && !IsClaimedReward(key);
}

// Marks the record without paying anything; from here IsRewardUnClaim is false until the next
// reset.
void DailyMissionModule::ClaimReward(const std::string& key) {
    CheckNewDay();
    Mission(key).IsClaimed = true;
}

int DailyMissionModule::GetReward(const std::string& key) {
    const DailyMissionConfig* config = Definition(key);
    return config != nullptr ? config->RewardEarn : 0;
}

int DailyMissionModule::GetSkipCost(const std::string& key) {
    const DailyMissionConfig* config = Definition(key);
    return config != nullptr ? config->SkipCost : 0;
}

bool DailyMissionModule::IsCanSkip(const std::string& key) {
    const DailyMissionConfig* config = Definition(key);
    return config != nullptr && config->IsCanSkip;
}

// At 03:00 the next reset is today, 3600 seconds away; at 05:30 today's has passed, so a day is
// added and 81000 seconds remain. Exactly 04:00 counts as passed and gives a full 86400.
std::uint32_t DailyMissionModule::GetSecondsRemainTime() {
    const DateTime now(TimeUtils::NowTicks());
    DateTime next = now.Date() + TimeSpan::FromHours(kRemainTimeHour);
    if (now.Hour() >= kRemainTimeHour) {
        next = next + TimeSpan::FromDays(1);
    }
    return static_cast<std::uint32_t>((next - now).TotalSeconds());
}

void DailyMissionModule::WriteMissions() {
    m_Data.SetObject(m_SaveKey, m_MissionData);
}

void DailyMissionModule::SaveData() {
    WriteMissions();
    m_Data.Save();
}

}  // namespace kyv
