/*
 * Sends an event at once when the service is ready, drops it while disabled, and otherwise holds
 * it for PushCachedEvents, which replays through PushEvent.
 */
#include "game/services/analytics/SocialAnalyticEvent.h"

#include "engine/log/Log.h"

namespace KYV {

void SocialAnalyticEvent::PushEvent(const std::string& eventName, float value,
                                    const AnalyticParams* param) {
    if (isDisable_) {
        return;
    }
    if (IsInitialized()) {
        eng::Log::InfoF("Social push {0}: {1}", eventName, value);
        service_->LogAppEvent(eventName, value, param);
        return;
    }
    eng::Log::Info("Social service not initialised, cached: " + eventName);
    m_ListCachedEvents.Add(eventName, value, param);
}

void SocialAnalyticEvent::PushCachedEvents() {
    if (isDisable_ || !IsInitialized() || m_ListCachedEvents.empty()) {
        return;
    }
    eng::Log::InfoF("Social cached events: {}", m_ListCachedEvents.size());
    // TakeAll empties the cache before the loop, so an event cached again during replay cannot
    // disturb the list being walked.
    for (const AnalyticEventData& event : m_ListCachedEvents.TakeAll()) {
        PushEvent(event.eventName, event.value, &event.param);
    }
}

}  // namespace KYV
