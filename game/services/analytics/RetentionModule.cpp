#include "game/services/analytics/RetentionModule.h"

#include <charconv>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "game/persistence/services/IDataService.h"

namespace KYV {

std::int64_t RetentionModule::ReadTicks(const char* key, std::int64_t fallback) {
    const std::string text = m_Data.GetString(key, std::to_string(fallback));
    std::int64_t ticks = 0;
    if (!eng::ParseWholeNumber(text, ticks)) {
        // Only numbers are ever written: a damaged entry counts from now.
        eng::Log::WarningF("Retention: {} holds no tick count", key);
        return fallback;
    }
    return ticks;
}

void RetentionModule::UpdateTimeNow() {
    const std::int64_t now = m_NowLocal();
    std::int64_t first = now;
    std::int64_t last = now;
    if (m_Data.HasKey(FIRST_TIME_KEY)) {
        first = ReadTicks(FIRST_TIME_KEY, now);
        last = ReadTicks(LAST_TIME_KEY, now);
    } else {
        m_Data.SetString(FIRST_TIME_KEY, std::to_string(now));
        m_Data.SetString(LAST_TIME_KEY, std::to_string(now));
    }
    m_FirstTime = first;
    m_LastTime = last;
    m_CountDate = m_Data.GetInt(COUNT_DATE_KEY, 1);
    m_CountDay = m_Data.GetInt(COUNT_DAY_KEY, 1);
    // One step for a new date, however many lie between, also when the clock went back.
    if (eng::FloorDays(m_LastTime) != eng::FloorDays(now)) {
        ++m_CountDate;
    }
    m_Data.SetString(LAST_TIME_KEY, std::to_string(now));
    // Whole 24-hour periods, rounded toward zero; a clock set a day or more before the first
    // update keeps the stored day count.
    const std::int64_t days = (now - m_FirstTime) / eng::kTicksPerDay;
    if (days >= 0) {
        m_CountDay = static_cast<int>(days) + 1;
    }
    m_Data.SetInt(COUNT_DATE_KEY, m_CountDate);
    m_Data.SetInt(COUNT_DAY_KEY, m_CountDay);
}

}  // namespace KYV
