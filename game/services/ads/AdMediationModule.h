#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "game/services/ads/AdsConfig.h"
#include "game/services/ads/AdsStateData.h"
#include "game/services/ads/IAdsService.h"
#include "game/services/ads/IMediationSdk.h"
#include "game/services/analytics/AnalyticParams.h"

namespace KYV {

class IDataService;

// One paid impression as the attribution service takes it.
struct AdRevenueReport {
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string unitId;
    std::string placement;
};

// The advertisement service of devices, over the mediation service with the pre-bid
// network in front of the first interstitial and rewarded loads and of every banner load.
// It holds the unit ids and each kind's load and show state, rotates through the
// alternative unit sets when loads fail, reloads a failed interstitial at once a bounded
// number of times, and reports revenue to analytics, to the services record and to the
// attribution service. Every result reaches its caller through the main-thread queue.
//
// A rewarded advertisement closed before its reward notice answers its caller once: the
// reward notice may still come a moment after the close, so the answer waits
// `kRewardGraceSeconds` of real time for it (granted if it came, skipped otherwise).
class AdMediationModule : public IAdsService {
  public:
    using PushEventAction =
        std::function<void(const std::string& eventName, float value, const AnalyticParams&)>;
    using AdRevenueAction = std::function<void(AdsEnum kind, float revenue)>;
    // Runs an action after some seconds of real time, on the main thread.
    using DelayAction = std::function<void(double seconds, std::function<void()> action)>;

    static constexpr const char* MEDIATION_VERBOSE_LOGGING = "MEDIATION_VERBOSE_LOGGING";
    static constexpr const char* MediationPlatformName = "mediation";
    static constexpr const char* MediationRevenueSource = "mediation";
    static constexpr const char* MediationAds = "MediationAds";
    static constexpr double kRewardGraceSeconds = 1.0;
    static constexpr int kMaxFullAdReloads = 3;

    // `preferences` (may be null) holds the verbose-logging switch; `isAndroid` picks each
    // configuration's android record, else its ios record.
    AdMediationModule(std::shared_ptr<IMediationSdk> sdk, std::shared_ptr<IPrebidNetwork> prebid,
                      eng::MainThreadDispatcher& mainThread, DelayAction delay,
                      IDataService* preferences, bool isAndroid);

    void Init(const std::vector<AdsConfigWithName>& listHackConfig, const AdsConfig& adsConfig,
              const PrebidAdsConfig& prebidConfig, bool isAcceptConsent, bool isAutoReload,
              std::function<void(bool)> afterInitCallback, PushEventAction pushEventAction);

    // The revenue intake of the services record.
    AdRevenueAction onAdRevenueAction;
    // The attribution service's revenue report.
    std::function<void(const AdRevenueReport&)> onAttributionRevenue;

    std::string GetInfo(AdsEnum kind) override;
    bool IsAcceptGDPR() override { return m_IsAcceptConsent; }
    void Load(AdsEnum kind, ResultCallback loadCallback) override;
    void Show(AdsEnum kind, ResultCallback showCallback) override;
    void SetOnClick(AdsEnum, std::function<void()>) override {}
    bool IsLoaded(AdsEnum kind) override;
    void Hide(AdsEnum kind) override;
    double GetEcpm(AdsEnum) override { return 0.0; }
    float GetBannerHeight() override;

    // The alternative ids of a kind: that kind's non-empty ids of the alternative sets.
    std::vector<std::string> GetListHackId(AdsEnum kind) const;
    bool IsHaveMediationHack(AdsEnum kind) const { return !GetListHackId(kind).empty(); }
    // Moves the kind to its next alternative id (back to the first after the last).
    void CheckResetHackIdIndex(AdsEnum kind);
    void ResetLoadCount() { m_LoadFullAdCount = 0; }

    // Read-outs for the debug rows and tests.
    const AdsPlatformConfig& CurrentConfig() const { return m_Config; }
    const std::vector<std::string>& AdsUnits() const { return m_ListAdsUnit; }
    const std::string& CacheRewardId() const { return m_CacheRewardId; }
    bool IsInit() const { return m_IsInit; }
    int LoadFullAdCount() const { return m_LoadFullAdCount; }

  private:
    const AdsPlatformConfig& Platform(const AdsConfig& config) const {
        return isAndroid_ ? config.android : config.ios;
    }
    static std::string& IdOf(AdsPlatformConfig& config, AdsEnum kind);
    static const std::string& IdOf(const AdsPlatformConfig& config, AdsEnum kind);
    void AddAdsUnit(const std::string& unitId);
    void Answer(const ResultCallback& callback, const AdsEventArgs& args);
    // Runs a notice now on the main thread, else posts it there.
    void OnMain(std::function<void()> notice);
    void OnInitialized(std::function<void(bool)> afterInitCallback);

    void RequestBannerPrebid(AdsEnum kind, ResultCallback loadCallback);
    void LoadBannerAds(AdsEnum kind, ResultCallback loadCallback);
    void RequestInterstitialPrebid(ResultCallback loadCallback);
    void LoadFullAds(ResultCallback loadCallback);
    void RequestRewardedVideoPrebid(ResultCallback loadCallback);
    void LoadRewardAds(ResultCallback loadCallback);
    void HandPrebidAnswer(const std::string& unitId, const PrebidAnswer& answer);

    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(int errorCode);
    void OnInterstitialDisplayFailed(int errorCode);
    void OnInterstitialHidden();
    AdsStateData& RewardStateOf(const std::string& unitId);
    void OnRewardedLoaded(const std::string& unitId);
    void OnRewardedLoadFailed(const std::string& unitId, int errorCode);
    void OnRewardedDisplayFailed(const std::string& unitId, int errorCode);
    void OnRewardedHidden(const std::string& unitId);
    void OnRewardReceived(const std::string& unitId);
    void OnRevenuePaid(const std::string& unitId, double revenue, const std::string& network,
                       const std::string& format, const std::string& placement);
    void ShowLogMediationHack(AdsEnum kind, const std::string& text) const;

    std::shared_ptr<IMediationSdk> sdk_;
    std::shared_ptr<IPrebidNetwork> prebid_;
    eng::MainThreadDispatcher& mainThread_;
    DelayAction delay_;
    IDataService* preferences_;
    bool isAndroid_;
    std::thread::id mainThreadId_;
    // Lets delayed and posted work find out that the module has gone.
    std::shared_ptr<AdMediationModule*> self_;

    AdsPlatformConfig m_Config;
    std::vector<AdsPlatformConfig> m_ListHackConfig;
    std::map<AdsEnum, int> m_DictHackIdIndex;
    AdsPlatformConfig m_prebidConfig;
    bool m_IsAutoReload = false;
    bool m_IsAcceptConsent = false;
    bool m_IsInit = false;
    int m_LoadFullAdCount = 0;
    std::vector<std::string> m_ListAdsUnit;
    std::string m_CacheRewardId;
    AdsStateData m_FullAdsState;
    AdsStateData m_RewardAdsState;
    AdsStateData m_CacheRewardAdsState;
    // Tells one rewarded show's callback from the next one's.
    std::uint64_t rewardShowSerial_ = 0;
    PushEventAction pushEventAction;
    bool isFirstLoadInter = true;
    bool isFirstLoadReward = true;
};

}  // namespace KYV
