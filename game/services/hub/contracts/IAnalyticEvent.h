#pragma once

#include <string>

#include "game/core/json/Dictionary.h"
#include "game/services/analytics/AnalyticEvent.h"

namespace KYV {

class AttributionEventConfig;

// An event's parameters: text keys in the order they were added, each a number, a text or
// a boolean.
using AnalyticParams = kyv::json::Dictionary<AnalyticEvent::Value>;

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
