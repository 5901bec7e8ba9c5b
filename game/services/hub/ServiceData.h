#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/json/Dictionary.h"
#include "game/core/json/Json.h"
#include "game/core/json/NumberKeyedMap.h"
#include "game/services/ads/AdsEnum.h"
#include "game/services/analytics/RevAdType.h"
#include "game/services/analytics/RevMilestone.h"
#include "game/services/hub/contracts/IAnalyticEvent.h"
#include "game/services/hub/contracts/SdkState.h"

namespace KYV {

class AttributionEventConfig;

// The services hub's saved record ("ServiceData" in the secure store, also in the Pool
// registry): the no-ads flags, the server-time policy, the app's versions and install
// times, the current A/B variant, the analytics service's pseudonymous id, the ad revenue
// totals and the bookkeeping of the revenue milestones. It adds up each paid impression's
// revenue and fires the cent milestones; the hub's next save writes it.
class ServiceData {
  public:
    using PushEventAction =
        std::function<void(const std::string& eventName, float value, const AnalyticParams*)>;
    // Extra parameters an event gets when it is pushed.
    using ParamProvider = std::function<AnalyticParams()>;
    using MilestoneMap = kyv::json::NumberKeyedMap<int, float>;

    bool isNoAds = false;
    bool isNoAdsReward = false;
    bool isInterFallbackForReward = false;
    TimeCheckType timeCheckType = TimeCheckType::AllOffline;
    std::optional<std::string> firstVersion;
    std::optional<std::string> currentVersion;
    std::optional<std::string> curAbTestDate;
    // "yyyy-MM-ddTHH:mm:ssZ" on the local clock (the Z is a literal letter).
    std::optional<std::string> installTime;
    std::optional<std::string> updateTime;
    std::optional<std::string> analyticsPseudoId;
    // Held only while the app runs; always saved as null.
    std::optional<kyv::json::Dictionary<ParamProvider>> dictCustomParams;
    float revTotalAd = 0.0f;
    float revInterAd = 0.0f;
    std::optional<MilestoneMap> dictMilestoneInter;
    float revRewardAd = 0.0f;
    std::optional<MilestoneMap> dictMilestoneReward;
    float revBannerAd = 0.0f;
    std::optional<MilestoneMap> dictMilestoneBanner;
    float revInterNReward = 0.0f;
    std::optional<MilestoneMap> dictMilestoneRewardNInter;
    float lastRevSocialPurchase = 0.0f;
    // Per cent-milestone step: the total at that step's last firing.
    std::optional<kyv::json::NumberKeyedMap<float, float>> dictMilestoneCentRev;
    std::optional<std::vector<std::string>> listSavedAbVersion;
    // The cent milestones in force; replaced at every Init.
    std::optional<std::vector<RevMilestone>> ListRevMilestones;

    // The built-in cent milestones (1, 5, 10, 50 and 100 cents).
    static std::vector<RevMilestone> DefaultMilestones();

    // After loading: the cent milestones come from the table (else the built-in list), their
    // thresholds from the saved totals; the milestone maps are created where absent.
    void Init(const AttributionEventConfig* config, PushEventAction pushEventAction);
    // One paid impression's revenue (USD).
    void OnAdRevenue(AdsEnum adType, float revenue);

    // The kind's sum minus its entry for `milestone` (created as 0 when absent).
    float GetValueToSumRevAd(RevAdType adType, int milestone);
    // Sets the entry for `milestone` to the kind's sum now.
    void SetValueToSumRevAd(RevAdType adType, int milestone);
    static std::string GetPrefixEvent(RevAdType adType);
    float GetRevAd(RevAdType adType) const;
    std::optional<MilestoneMap>& GetDictMilestoneAd(RevAdType adType);
    // The total since the last purchase report; moves the mark.
    float GetRevSocialPurchaseValueToSum();
    void SetDictEventParam(const std::string& eventName, ParamProvider provider);

    template <typename Self, typename Visitor>
    static void JsonFields(Self& self, Visitor& visit) {
        MJ_JSON_VISIT(visit, self, isNoAds, isNoAdsReward, isInterFallbackForReward, timeCheckType,
                      firstVersion, currentVersion, curAbTestDate, installTime, updateTime,
                      analyticsPseudoId);
        visit.Property("dictCustomParams", [] { return kyv::json::Json(nullptr); });
        MJ_JSON_VISIT(visit, self, revTotalAd, revInterAd, dictMilestoneInter, revRewardAd,
                      dictMilestoneReward, revBannerAd, dictMilestoneBanner, revInterNReward,
                      dictMilestoneRewardNInter, lastRevSocialPurchase, dictMilestoneCentRev,
                      listSavedAbVersion, ListRevMilestones);
    }

  private:
    // The kind's revenue sum (the banner's for any other value).
    template <typename Self>
    static auto& RevOf(Self& self, RevAdType adType) {
        switch (adType) {
            case RevAdType::REWARD:
                return self.revRewardAd;
            case RevAdType::INTER:
                return self.revInterAd;
            case RevAdType::INTER_N_REWARD:
                return self.revInterNReward;
            case RevAdType::BANNER:
                break;
        }
        return self.revBannerAd;
    }
    PushEventAction m_PushEventAction;
};

}  // namespace KYV
