#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "game/services/analytics/AnalyticEvent.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/BaseAnalyticModule.h"
#include "game/services/analytics/PendingEvents.h"
#include "game/services/hub/contracts/IAnalyticEvent.h"

namespace KYV {

// The social app-events back-end: sends every event unchanged, with its value as the value
// to sum; no table, no once-only rule. Until the social service is initialised events wait
// in a bounded cache (the oldest goes first when it is full), sent in order by the first
// flush once it is.
class SocialAnalyticEvent : public BaseAnalyticModule, public IAnalyticEvent {
  public:
    static constexpr std::size_t kMaxCachedEvents = PendingEvents::kMaxEvents;

    explicit SocialAnalyticEvent(std::shared_ptr<ISocialAppEvents> service)
        : service_(std::move(service)) {}

    void Init() override {}
    void Init(const AttributionEventConfig* table) override { InitEventConfig(table); }
    void PushCachedEvents() override;
    void PushEvent(const std::string& eventName, float value, const AnalyticParams* param) override;
    void SetUserProperty(const std::string&, const std::string&) override {}
    bool IsDisable() const override { return isDisable_; }
    void SetIsDisable(bool isDisable) override { isDisable_ = isDisable; }

    std::size_t CachedEventCount() const { return m_ListCachedEvents.size(); }

  private:
    bool IsInitialized() const { return service_ && service_->IsInitialized(); }

    std::shared_ptr<ISocialAppEvents> service_;
    PendingEvents m_ListCachedEvents;
    bool isDisable_ = false;
};

}  // namespace KYV
