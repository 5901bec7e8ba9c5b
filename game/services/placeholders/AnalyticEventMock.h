#pragma once

#include "game/services/analytics/BaseAnalyticModule.h"
#include "game/services/hub/contracts/IAnalyticEvent.h"

namespace KYV {

// The logging analytics back-end, bound first on every platform: each event becomes one
// log line "AnalyticMockEvent <name>: <parameters as JSON>" (the value is not logged).
class AnalyticEventMock : public BaseAnalyticModule, public IAnalyticEvent {
  public:
    void Init() override {}
    void Init(const AttributionEventConfig* table) override { InitEventConfig(table); }
    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value, const AnalyticParams* param) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
    bool IsDisable() const override { return isDisable_; }
    void SetIsDisable(bool isDisable) override { isDisable_ = isDisable; }

    // The parameters as compact JSON, keys in insertion order; "null" for none.
    static std::string ParamsJson(const AnalyticParams* param);

  private:
    bool isDisable_ = false;
};

}  // namespace KYV
