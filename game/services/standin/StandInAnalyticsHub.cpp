/*
 * Keeps analytics in memory: events collect in a vector in push order and user properties in a
 * map, both readable through the header's accessors, while an event's name alone reaches the log.
 */
#include "game/services/standin/StandInAnalyticsHub.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/host/Controllers.h"
#include "game/services/analytics/AnalyticsHubSetup.h"

namespace KYV {

void StandInAnalyticsHub::LocateController() {
    Controllers::Add<StandInAnalyticsHub>(this);
}

void StandInAnalyticsHub::PushEvent(const AnalyticEvent& event) {
    events_.push_back(event);
    eng::Log::InfoF("analytics event {0}", event.eventName);
}

void StandInAnalyticsHub::SetUserProperty(const std::string& name, const std::string& property) {
    // A repeated name overwrites its earlier value, so the map holds the latest one.
    properties_[name] = property;
}

void AddAnalyticsHub(eng::Scene& scene, eng::GameObject& host) {
    scene.CreateGameObject("AnalyticsHub", &host.transform()).AddComponent<StandInAnalyticsHub>();
}

}  // namespace KYV
