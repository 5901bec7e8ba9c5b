#include "game/core/host/Controllers.h"
#include "game/services/analytics/IAnalyticsHub.h"

namespace KYV {

void PushAnalyticEvent(const AnalyticEvent& event) {
    if (IAnalyticsHub* hub = Controllers::FindByRole<IAnalyticsHub>()) {
        hub->PushEvent(event);
    }
}

}  // namespace KYV
