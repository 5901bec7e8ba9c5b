/*
 * Lets game code report events without holding the hub: each call looks up the role afresh and
 * forwards to it, so nothing is kept between calls and a call without a controller does nothing.
 */
#include "game/core/host/Controllers.h"
#include "game/services/analytics/IAnalyticsHub.h"

namespace KYV {

void PushAnalyticEvent(const AnalyticEvent& event) {
    if (IAnalyticsHub* hub = Controllers::FindByRole<IAnalyticsHub>()) {
        hub->PushEvent(event);
    }
}

void PushAnalyticEvent(const std::string& eventName, float value, const AnalyticParams* param) {
    // The empty position stands for "no placement", so the event gets no "position" parameter.
    PushAnalyticEventAt(eventName, std::string(), value, param);
}

void PushAnalyticEventAt(const std::string& eventName, const std::string& position, float value,
                         const AnalyticParams* param) {
    if (IAnalyticsHub* hub = Controllers::FindByRole<IAnalyticsHub>()) {
        hub->PushEvent(eventName, position, value, param);
    }
}

void SetAnalyticsUserProperty(const std::string& name, const std::string& property) {
    if (IAnalyticsHub* hub = Controllers::FindByRole<IAnalyticsHub>()) {
        hub->SetUserProperty(name, property);
    }
}

}  // namespace KYV
