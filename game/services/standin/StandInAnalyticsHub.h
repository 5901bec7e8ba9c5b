#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/services/analytics/IAnalyticsHub.h"

namespace KYV {

// Stands in for the analytics back-ends of the services hub until the platform services
// are built: it keeps every pushed event in arrival order and logs its name.
class StandInAnalyticsHub : public KyvBaseBehaviour, public IController, public IAnalyticsHub {
  public:
    void LocateController() override;
    void PushEvent(const AnalyticEvent& event) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
    const std::vector<AnalyticEvent>& Events() const { return events_; }
    const std::map<std::string, std::string>& UserProperties() const { return properties_; }

  private:
    std::vector<AnalyticEvent> events_;
    std::map<std::string, std::string> properties_;
};

}  // namespace KYV
