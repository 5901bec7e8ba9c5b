#pragma once

#include <string>

#include "game/services/analytics/AnalyticEvent.h"

namespace KYV {

// The services hub's analytics road: every event the game reports goes through the
// controller taking this role, which adds the common parameters and hands the event to each
// analytics back-end.
class IAnalyticsHub {
  public:
    virtual ~IAnalyticsHub() = default;
    // A typed event: its name, value and parameters are read now, with no position.
    virtual void PushEvent(const AnalyticEvent& event) = 0;
    // An event by name; a non-empty position becomes its "position" parameter.
    virtual void PushEvent(const std::string& eventName, const std::string& position, float value,
                           const AnalyticParams* param) = 0;
    // Sets a user property on every back-end.
    virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;
};

// Hands the event to the controller taking the analytics role; without one the event is
// dropped, as with a hub whose back-ends have not started.
void PushAnalyticEvent(const AnalyticEvent& event);
// Pushes an event by name (value 1 unless given, no parameters unless given).
void PushAnalyticEvent(const std::string& eventName, float value = 1.0f,
                       const AnalyticParams* param = nullptr);
// Pushes an event by name with the placement it happened at.
void PushAnalyticEventAt(const std::string& eventName, const std::string& position,
                         float value = 1.0f, const AnalyticParams* param = nullptr);
// Sets the user property through the controller taking the analytics role, if any.
void SetAnalyticsUserProperty(const std::string& name, const std::string& property);

}  // namespace KYV
