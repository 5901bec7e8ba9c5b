/*
 * Reads and writes each count straight through the data service and holds none itself, so a name
 * that was reset and one never pushed both read as 0.
 */
#include "game/services/analytics/EventCountModule.h"

#include "game/persistence/services/IDataService.h"

namespace KYV {

int EventCountModule::IncreaseCount(const std::string& eventName) {
    const std::string key = GetSaveKey(eventName);
    const int count = m_Data.GetInt(key, 0) + 1;
    m_Data.SetInt(key, count);
    return count;
}

int EventCountModule::GetCount(const std::string& eventName) const {
    return m_Data.GetInt(GetSaveKey(eventName), 0);
}

void EventCountModule::ResetCount(const std::string& eventName) {
    m_Data.SetInt(GetSaveKey(eventName), 0);
}

}  // namespace KYV
