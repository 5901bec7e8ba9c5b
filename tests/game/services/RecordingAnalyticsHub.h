#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/host/Controllers.h"
#include "game/services/analytics/IAnalyticsHub.h"

namespace KYV::test {

// Takes the analytics role in scenes without the services hub: keeps each pushed event as
// the hub reads it (name, value, parameters at the moment of the push) and each user
// property, in arrival order.
class RecordingAnalyticsHub : public eng::Component, public IController, public IAnalyticsHub {
  public:
    std::vector<AnalyticEventData> events;
    std::vector<std::pair<std::string, std::string>> properties;
    // Called with each event's name as it arrives.
    std::function<void(const std::string&)> onPush;

    void LocateController() override { Controllers::Add<RecordingAnalyticsHub>(this); }
    void PushEvent(const AnalyticEvent& event) override { Keep(AnalyticEventData::Of(event)); }
    void PushEvent(const std::string& eventName, const std::string& position, float value,
                   const AnalyticParams* param) override {
        AnalyticEventData data(eventName, value, param != nullptr ? *param : AnalyticParams{});
        if (!position.empty()) {
            data.param["position"] = position;
        }
        Keep(std::move(data));
    }
    void SetUserProperty(const std::string& name, const std::string& property) override {
        properties.emplace_back(name, property);
    }

    const std::vector<AnalyticEventData>& Events() const { return events; }
    std::vector<AnalyticEventData> Named(const std::string& name) const {
        std::vector<AnalyticEventData> named;
        for (const AnalyticEventData& event : events) {
            if (event.eventName == name) {
                named.push_back(event);
            }
        }
        return named;
    }
    const AnalyticEventData* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->eventName == name) {
                return &*it;
            }
        }
        return nullptr;
    }

  private:
    void Keep(AnalyticEventData data) {
        events.push_back(std::move(data));
        if (onPush) {
            onPush(events.back().eventName);
        }
    }
};

}  // namespace KYV::test
