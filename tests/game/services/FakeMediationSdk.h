/*
 * Test doubles for the advertising service and the pre-bid network, which turn each call from the
 * tested module into plain fields a test can inspect. Data comes in through the overridden methods
 * and goes back when the test sets a field such as `ready` or `reachable`, or invokes a callback
 * kept here. Nothing answers by itself: a load is only written down, and initialisation, notices
 * and bids wait for the test to act.
 */
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/services/ads/IMediationSdk.h"

namespace KYV::test {

// The mediation service as a test drives it: it records every call, reports the units the
// test marks ready, and hands the module's notice handlers to the test, which sends the
// notices itself (`notices`). Initialisation completes when the test calls FinishInit().
class FakeMediationSdk : public IMediationSdk {
  public:
    std::string sdkKey;
    bool verbose = false;
    std::map<std::string, std::string> extraParameters;
    // unit -> key -> value
    std::map<std::string, std::map<std::string, std::string>> unitParameters;
    std::map<std::string, std::map<std::string, std::string>> localParameters;
    std::vector<std::string> initUnits;
    bool initialised = false;
    bool consent = false;
    // Default-constructed until Subscribe() runs; a later Subscribe() replaces the whole set of
    // handlers.
    MediationNotices notices;
    std::vector<std::pair<std::string, BannerPosition>> banners;
    std::map<std::string, unsigned> bannerColors;
    std::vector<std::string> shownBanners;
    std::vector<std::string> hiddenBanners;
    // Every load and show asked of the service, as "kind:unit" ("inter:a", "reward:r").
    std::vector<std::string> loads;
    std::vector<std::string> shows;
    // One set serves both ad kinds, so a unit id placed here reads as ready for interstitial and
    // rewarded alike. Loading does not add to it: the test inserts the unit when the load is meant
    // to have succeeded.
    std::set<std::string> ready;
    bool reachable = true;
    float adaptiveHeight = 50.0f;
    float density = 3.0f;

    void SetSdkKey(const std::string& key) override { sdkKey = key; }
    void SetVerboseLogging(bool enabled) override { verbose = enabled; }
    void SetExtraParameter(const std::string& key, const std::string& value) override {
        extraParameters[key] = value;
    }
    void SetAdUnitExtraParameter(const std::string& unitId, const std::string& key,
                                 const std::string& value) override {
        unitParameters[unitId][key] = value;
    }
    void SetLocalExtraParameter(const std::string& unitId, const std::string& key,
                                const std::string& value) override {
        localParameters[unitId][key] = value;
    }
    void Initialize(const std::vector<std::string>& adUnits,
                    std::function<void()> onInitialized) override {
        initUnits = adUnits;
        onInit_ = std::move(onInitialized);
    }
    // Sets the flag before running the callback, so code inside the callback already sees
    // `initialised` as true. The callback is kept afterwards, so a second call runs it again;
    // before Initialize() only the flag changes.
    void FinishInit() {
        initialised = true;
        if (onInit_) {
            onInit_();
        }
    }
    void SetHasUserConsent(bool value) override { consent = value; }
    void Subscribe(MediationNotices value) override { notices = std::move(value); }

    void CreateBanner(const std::string& unitId, BannerPosition position) override {
        banners.emplace_back(unitId, position);
    }
    void SetBannerBackgroundColor(const std::string& unitId, unsigned argb) override {
        bannerColors[unitId] = argb;
    }
    void ShowBanner(const std::string& unitId) override { shownBanners.push_back(unitId); }
    void HideBanner(const std::string& unitId) override { hiddenBanners.push_back(unitId); }

    void LoadInterstitial(const std::string& unitId) override {
        loads.push_back("inter:" + unitId);
    }
    bool IsInterstitialReady(const std::string& unitId) override { return ready.count(unitId) > 0; }
    void ShowInterstitial(const std::string& unitId) override {
        shows.push_back("inter:" + unitId);
        // Showing uses up the loaded ad, so the unit reads as not ready until the test marks it
        // again. Readiness is not checked first: showing an unready unit is recorded too, and
        // erasing a missing id does nothing.
        ready.erase(unitId);
    }
    void LoadRewardedAd(const std::string& unitId) override { loads.push_back("reward:" + unitId); }
    bool IsRewardedAdReady(const std::string& unitId) override { return ready.count(unitId) > 0; }
    void ShowRewardedAd(const std::string& unitId) override {
        shows.push_back("reward:" + unitId);
        ready.erase(unitId);
    }

    float AdaptiveBannerHeight() override { return adaptiveHeight; }
    float ScreenDensity() override { return density; }
    std::string CountryCode() override { return "DE"; }
    bool IsNetworkReachable() override { return reachable; }

  private:
    std::function<void()> onInit_;
};

// The pre-bid network: keeps each request's answer callback for the test to call.
class FakePrebidNetwork : public IPrebidNetwork {
  public:
    std::string appId;
    struct Request {
        std::string unitId;
        int width = 0;
        int height = 0;
        AnswerCallback answer;
    };
    // Banner and video requests share this list in call order and carry no kind, so a test tells
    // them apart by unit and size. Adding a request may move the elements, so a reference to an
    // earlier one must not be held across it.
    std::vector<Request> requests;

    void Initialize(const std::string& id) override { appId = id; }
    void RequestBanner(const std::string& unitId, int width, int height,
                       AnswerCallback answer) override {
        requests.push_back({unitId, width, height, std::move(answer)});
    }
    void RequestVideo(const std::string& unitId, int width, int height,
                      AnswerCallback answer) override {
        requests.push_back({unitId, width, height, std::move(answer)});
    }
};

}  // namespace KYV::test
