#pragma once

#include <string>

#include "game/services/analytics/AnalyticSaveData.h"

namespace KYV {

class AttributionEventConfig;

// The base of every analytics back-end: the event table the hub hands over at start-up
// (none when the configuration names none) and the once-only rule over the record
// "AnalyticEventData" that the hub keeps in the pool registry.
class BaseAnalyticModule {
  public:
    static constexpr const char* ANALYTIC_DATA_KEY = "AnalyticEventData";

    virtual ~BaseAnalyticModule() = default;
    void InitEventConfig(const AttributionEventConfig* table) { eventConfig = table; }

    // True when the table marks the event once-only and this kind of back-end already sent
    // it: the caller drops it. The first decision for a kind records the send (and the hub
    // saves at once) before the service is called.
    bool CheckPushedUniqueEvent(const std::string& eventName, AnalyticDataParamType type);
    bool IsPushedUniqueEvent(const std::string& eventName, AnalyticDataParamType type) const;
    void AddAnalyticSaveData(const std::string& eventName, AnalyticDataParamType type);
    // The once-only record held in the pool registry.
    static AnalyticSaveData& AnalyticData();

  protected:
    const AttributionEventConfig* eventConfig = nullptr;
};

}  // namespace KYV
