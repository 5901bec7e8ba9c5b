#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "game/services/analytics/AnalyticEvent.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/BaseAnalyticModule.h"
#include "game/services/analytics/PendingEvents.h"
#include "game/services/hub/contracts/IAnalyticEvent.h"
#include "game/services/hub/contracts/ISetUpSdkService.h"

namespace KYV {

// The analytics-service back-end: sends every event the table does not exclude, once-only
// events once, with the service's value and currency parameters first. What arrives before
// the SDK set-up is ready waits in a bounded cache (the oldest goes first when it is full)
// and is sent, in arrival order, by the first flush after the SDK is ready; a flush while it
// is not ready leaves the cache alone. While switched off it neither sends nor caches.
// The service's ids are asked through it and answered on the main thread.
class AnalyticsServiceModule : public BaseAnalyticModule, public IAnalyticEvent {
  public:
    static constexpr std::size_t kMaxCachedEvents = PendingEvents::kMaxEvents;

    // The service's answers to id requests are handed to the main thread through
    // `mainThread`; the service answers while it lives.
    AnalyticsServiceModule(std::shared_ptr<ISetUpSdkService> sdk,
                           std::shared_ptr<IAnalyticsService> service,
                           std::vector<std::string> ignoredEvents,
                           eng::MainThreadDispatcher& mainThread);

    void Init() override {}
    void Init(const AttributionEventConfig* table) override { InitEventConfig(table); }
    void PushCachedEvents() override;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams* param) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
    bool IsDisable() const override { return isDisable_; }
    void SetIsDisable(bool isDisable) override { isDisable_ = isDisable; }

    // The service's pseudonymous id of this installation, and the id of this session:
    // `onDone` runs on the main thread, at the dispatcher's next drain, when the service
    // answers with an id; a failed request calls nothing.
    void RequestPseudoId(std::function<void(const std::string&)> onDone);
    void RequestSessionId(std::function<void(std::int64_t)> onDone);

    bool IsAnalyticsReady() const { return m_AnalyticsSdk && m_AnalyticsSdk->IsReady(); }
    std::size_t CachedEventCount() const { return m_ListCachedEvents.size(); }

    // The service's name of an event: blanks, then "-", become "_".
    static std::string ServiceEventName(const std::string& eventName);
    // The service's parameters: value (the "level" parameter when there is one) and "USD"
    // first, then each carried parameter in order; bools as 1 or 0.
    static std::vector<AnalyticsServiceParam> ServiceParams(float value,
                                                            const AnalyticParams* param);

  private:
    void Cache(const std::string& eventName, float value, const AnalyticParams* param);

    PendingEvents m_ListCachedEvents;
    std::shared_ptr<ISetUpSdkService> m_AnalyticsSdk;
    std::shared_ptr<IAnalyticsService> service_;
    std::map<std::string, std::string> m_CacheSetProperty;
    std::vector<std::string> m_ListIgnoredEvent;
    eng::MainThreadDispatcher& mainThread_;
    bool isDisable_ = false;
};

}  // namespace KYV
