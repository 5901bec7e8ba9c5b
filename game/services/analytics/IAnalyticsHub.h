#pragma once

#include "game/services/analytics/AnalyticEvent.h"

namespace KYV {

// The services hub's analytics road: every event the game reports goes through the
// controller taking this role, which hands it to each analytics back-end.
class IAnalyticsHub {
  public:
    virtual ~IAnalyticsHub() = default;
    virtual void PushEvent(const AnalyticEvent& event) = 0;
};

// Hands the event to the controller taking the analytics role; without one the event is
// dropped, as with a hub whose back-ends have not started.
void PushAnalyticEvent(const AnalyticEvent& event);

}  // namespace KYV
