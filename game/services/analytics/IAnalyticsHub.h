#pragma once

#include <string>

#include "game/services/analytics/AnalyticEvent.h"

namespace KYV {

// The services hub's analytics road: every event the game reports goes through the
// controller taking this role, which hands it to each analytics back-end.
class IAnalyticsHub {
  public:
    virtual ~IAnalyticsHub() = default;
    virtual void PushEvent(const AnalyticEvent& event) = 0;
    // Sets a user property on every back-end; a hub without back-ends ignores it.
    virtual void SetUserProperty(const std::string& /*name*/, const std::string& /*property*/) {}
};

// Hands the event to the controller taking the analytics role; without one the event is
// dropped, as with a hub whose back-ends have not started.
void PushAnalyticEvent(const AnalyticEvent& event);
// Sets the user property through the controller taking the analytics role, if any.
void SetAnalyticsUserProperty(const std::string& name, const std::string& property);

}  // namespace KYV
