#pragma once

namespace KYV {

class AttributionEventConfig;

// The base of every analytics back-end: the event table the hub hands over at start-up
// (none when the configuration names none).
class BaseAnalyticModule {
  public:
    static constexpr const char* ANALYTIC_DATA_KEY = "AnalyticEventData";

    virtual ~BaseAnalyticModule() = default;
    void InitEventConfig(const AttributionEventConfig* table) { eventConfig = table; }

  protected:
    const AttributionEventConfig* eventConfig = nullptr;
};

}  // namespace KYV
