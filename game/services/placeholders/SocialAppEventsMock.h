#pragma once

#include <string>

#include "game/services/analytics/AnalyticsServices.h"

namespace KYV {

// The social app-events service where none exists (a desktop build): it never becomes
// initialised, so the social back-end keeps only its bounded cache.
class SocialAppEventsMock : public ISocialAppEvents {
  public:
    bool IsInitialized() const override { return false; }
    void LogAppEvent(const std::string&, float, const AnalyticParams*) override {}
};

// The attribution service where none exists: started, tracked events logged by the
// back-end, nothing sent.
class AttributionServiceMock : public IAttributionService {
  public:
    void Start(const AttributionSettings& settings) override { started_ = settings; }
    void EnableThirdPartySharing() override { sharing_ = true; }
    void DisableThirdPartySharing() override { sharing_ = false; }
    bool Sharing() const { return sharing_; }
    std::string SdkVersion() const override { return "none"; }
    void TrackEvent(const AttributionTrack&) override { ++tracked_; }
    int Tracked() const { return tracked_; }
    const AttributionSettings& Started() const { return started_; }

  private:
    AttributionSettings started_;
    int tracked_ = 0;
    bool sharing_ = false;
};

}  // namespace KYV
