#pragma once

#include <string>

#include "game/services/analytics/AnalyticParams.h"

namespace KYV {

class AttributionEventConfig;

// One analytics back-end.
class IAnalyticEvent {
  public:
    virtual ~IAnalyticEvent() = default;
    virtual void Init() = 0;
    // Hands over the analytics event table, or none.
    virtual void Init(const AttributionEventConfig* table) = 0;
    // Sends the events held back while the back-end was not ready.
    virtual void PushCachedEvents() = 0;
    // `param` may be null (an event without a parameter dictionary).
    virtual void PushEvent(const std::string& eventName, float value,
                           const AnalyticParams* param) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;
    // While set the back-end sends nothing.
    virtual bool IsDisable() const = 0;
    virtual void SetIsDisable(bool isDisable) = 0;
};

}  // namespace KYV
