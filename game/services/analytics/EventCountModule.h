#pragma once

#include <string>

namespace KYV {

class IDataService;

// How many times each event name was pushed since install: one integer per name under
// "EventCount." + the name, in the plain store (an absent key counts as 0).
class EventCountModule {
  public:
    static constexpr const char* COUNT_PREFIX = "EventCount.";
    // The advertisement events whose counts drive the ad-count milestones.
    static constexpr const char* SHOW_FULL_AD = "show_full_ad";
    static constexpr const char* SHOW_REWARD_AD = "show_reward_ad";

    explicit EventCountModule(IDataService& data) : m_Data(data) {}

    static std::string GetSaveKey(const std::string& eventName) { return COUNT_PREFIX + eventName; }
    // Stores the count plus one and returns it (1 for the first push of a name).
    int IncreaseCount(const std::string& eventName);
    int GetCount(const std::string& eventName) const;
    void ResetCount(const std::string& eventName);

  private:
    IDataService& m_Data;
};

}  // namespace KYV
