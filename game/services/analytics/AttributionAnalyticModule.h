#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/analytics/BaseAnalyticModule.h"
#include "game/services/consent/ConsentTypes.h"
#include "game/services/hub/contracts/IAnalyticEvent.h"
#include "game/services/hub/contracts/IConsentReceiver.h"

namespace KYV {

class IDataService;

// The attribution back-end: reports only the events the table maps to an attribution token,
// once-only events once, with revenue for the events of its revenue list. No cache: events
// go to the service as they come. Data is shared with third parties only while the
// player's consent allows it.
class AttributionAnalyticModule : public BaseAnalyticModule,
                                  public IAnalyticEvent,
                                  public IConsentReceiver {
  public:
    // The raw preference integer that selects the sandbox environment when it is 1.
    static constexpr const char* SAND_BOX_KEY = "ATTRIBUTION_SAND_BOX";

    explicit AttributionAnalyticModule(std::shared_ptr<IAttributionService> service)
        : service_(std::move(service)) {}

    void Init() override {}
    void Init(const AttributionEventConfig* table) override { InitEventConfig(table); }
    void PushCachedEvents() override {}
    void PushEvent(const std::string& eventName, float value, const AnalyticParams* param) override;
    void SetUserProperty(const std::string&, const std::string&) override {}
    bool IsDisable() const override { return isDisable_; }
    void SetIsDisable(bool isDisable) override { isDisable_ = isDisable; }
    // The ad displays reach attribution through the table's rows for their events, never
    // through these: they report nothing and record nothing.
    void PushEventFullAd() {}
    void PushEventRewardAd() {}

    // Starts the service with the platform's app token (Android's on this build); sharing
    // with third parties is switched on only when `consent` allows it.
    void InitAttribution(const std::string& androidID, const std::string& iosID,
                         IDataService& preferences, const ConsentOutcome& consent);
    void EnableThirdPartySharing();
    void DisableThirdPartySharing();
    // Switches third-party sharing off when the consent no longer allows it (a refusal or a
    // withdrawal), and on when it does once the service has started.
    void ApplyConsent(const ConsentOutcome& outcome) override;
    bool IsSharing() const { return sharing_; }
    void SetListEventRev(std::vector<std::string> list) { m_ListEventRev = std::move(list); }
    void SetDictEvent(std::map<std::string, std::string> dict) { DictEvent = std::move(dict); }
    const std::string& AppID() const { return appId_; }

  private:
    std::shared_ptr<IAttributionService> service_;
    // Event name -> attribution token; empty without a table, so nothing is reported.
    std::map<std::string, std::string> DictEvent;
    std::vector<std::string> m_ListEventRev;
    std::string appId_;
    bool isDisable_ = false;
    bool started_ = false;
    bool sharing_ = false;
};

}  // namespace KYV
