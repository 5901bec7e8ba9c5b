#include "game/core/host/Controllers.h"
#include "game/services/analytics/IAnalyticsHub.h"

namespace KYV {

void PushAnalyticEvent(const AnalyticEvent& event) {
    if (IAnalyticsHub* hub = Controllers::FindByRole<IAnalyticsHub>()) {
        hub->PushEvent(event);
    }
}

void SetAnalyticsUserProperty(const std::string& name, const std::string& property) {
    if (IAnalyticsHub* hub = Controllers::FindByRole<IAnalyticsHub>()) {
        hub->SetUserProperty(name, property);
    }
}

}  // namespace KYV
