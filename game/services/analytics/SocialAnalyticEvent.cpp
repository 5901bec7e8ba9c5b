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
    if (m_ListCachedEvents.size() >= kMaxCachedEvents) {
        m_ListCachedEvents.pop_front();
    }
    m_ListCachedEvents.emplace_back(eventName, value, param != nullptr ? *param : AnalyticParams{});
}

void SocialAnalyticEvent::PushCachedEvents() {
    if (isDisable_ || !IsInitialized() || m_ListCachedEvents.empty()) {
        return;
    }
    eng::Log::InfoF("Social cached events: {}", m_ListCachedEvents.size());
    std::deque<AnalyticEventData> cached;
    cached.swap(m_ListCachedEvents);
    for (const AnalyticEventData& event : cached) {
        PushEvent(event.eventName, event.value, &event.param);
    }
}

}  // namespace KYV
