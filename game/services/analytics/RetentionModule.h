#pragma once

#include <cstdint>
#include <functional>

namespace KYV {

class IDataService;

// The retention counters every analytics event carries: the number of distinct local dates
// with an update ("Dx") and the whole days since the first update plus one ("Dy"). Both are
// 1 until the first update of a run. Stored in the plain store at each update.
class RetentionModule {
  public:
    static constexpr const char* FIRST_TIME_KEY = "Retention.FirstTime";
    static constexpr const char* LAST_TIME_KEY = "Retention.LastTime";
    static constexpr const char* COUNT_DATE_KEY = "Retention.CountDate";
    static constexpr const char* COUNT_DAY_KEY = "Retention.CountDay";

    // `nowLocal` gives the local-clock ticks of now (the server time's answer in local time,
    // or the device's).
    RetentionModule(IDataService& data, std::function<std::int64_t()> nowLocal)
        : m_Data(data), m_NowLocal(std::move(nowLocal)) {}

    void UpdateTimeNow();
    int GetCountDate() const { return m_CountDate; }
    int GetCountDay() const { return m_CountDay; }

    std::int64_t m_FirstTime = 0;
    std::int64_t m_LastTime = 0;
    int m_CountDate = 1;
    int m_CountDay = 1;

  private:
    // The stored tick text, or `fallback` when it is absent or no number.
    std::int64_t ReadTicks(const char* key, std::int64_t fallback);

    IDataService& m_Data;
    std::function<std::int64_t()> m_NowLocal;
};

}  // namespace KYV
