#pragma once

#include <functional>
#include <string>
#include <vector>

namespace KYV {

// Where the mediation service draws a banner.
enum class BannerPosition { TopCenter, BottomCenter };

// The notices the mediation service sends about its units. They may arrive on any thread.
struct MediationNotices {
    using UnitNotice = std::function<void(const std::string& unitId)>;
    using ErrorNotice = std::function<void(const std::string& unitId, int errorCode)>;
    // Unit, revenue in US dollars, network name, ad format, placement.
    using RevenueNotice =
        std::function<void(const std::string& unitId, double revenue, const std::string& network,
                           const std::string& format, const std::string& placement)>;

    RevenueNotice onRevenuePaid;
    UnitNotice onInterstitialLoaded;
    ErrorNotice onInterstitialLoadFailed;
    ErrorNotice onInterstitialDisplayFailed;
    UnitNotice onInterstitialHidden;
    UnitNotice onRewardedLoaded;
    ErrorNotice onRewardedLoadFailed;
    ErrorNotice onRewardedDisplayFailed;
    UnitNotice onRewardedHidden;
    UnitNotice onRewardReceived;
};

// The advertisement mediation service as the mediation module uses it: its SDK key and
// units, the banner, interstitial and rewarded calls, and the device facts it reports. No
// desktop counterpart exists; devices bind their platform's SDK behind it.
class IMediationSdk {
  public:
    virtual ~IMediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    // A global extra parameter.
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    // An extra parameter of one unit.
    virtual void SetAdUnitExtraParameter(const std::string& unitId, const std::string& key,
                                         const std::string& value) = 0;
    // A local extra parameter of one unit (the pre-bid network's answer).
    virtual void SetLocalExtraParameter(const std::string& unitId, const std::string& key,
                                        const std::string& value) = 0;
    // Prepares the units; `onInitialized` is called once, when the service is ready.
    virtual void Initialize(const std::vector<std::string>& adUnits,
                            std::function<void()> onInitialized) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void Subscribe(MediationNotices notices) = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    // Background colour as 0xAARRGGBB.
    virtual void SetBannerBackgroundColor(const std::string& unitId, unsigned argb) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;
    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;

    // The adaptive banner's height for the full screen width, in density-independent units.
    virtual float AdaptiveBannerHeight() = 0;
    // Screen pixels per density-independent unit.
    virtual float ScreenDensity() = 0;
    virtual std::string CountryCode() = 0;
    // The device has some network reachability.
    virtual bool IsNetworkReachable() = 0;
};

// The pre-bid network's answer to one request: a response to hand on, or an error text.
struct PrebidAnswer {
    bool isSuccess = false;
    std::string response;
    std::string error;
};

// The pre-bid advertisement network in front of the mediation service.
class IPrebidNetwork {
  public:
    using AnswerCallback = std::function<void(const PrebidAnswer&)>;
    virtual ~IPrebidNetwork() = default;

    // Test mode off, its own logging off, geolocation off, the custom MRAID policy, the
    // mediation service as its partner and MRAID versions 1.0, 2.0 and 3.0.
    virtual void Initialize(const std::string& appId) = 0;
    // A banner request (replacing the previous banner request's fetcher).
    virtual void RequestBanner(const std::string& unitId, int width, int height,
                               AnswerCallback answer) = 0;
    virtual void RequestVideo(const std::string& unitId, int width, int height,
                              AnswerCallback answer) = 0;
};

}  // namespace KYV
