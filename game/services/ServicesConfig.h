#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/config/BaseConfig.h"
#include "game/core/config/RemoteConfigData.h"
#include "game/core/config/RemoteConfigResource.h"
#include "game/services/AttributionEventConfig.h"
#include "game/services/ab_tests/ABTestConfig.h"
#include "game/services/ads/AdsConfig.h"

namespace KYV {

// The services hub's configuration: the platform and its version block, the advertisement
// switches, the attribution tokens and event table, the remote configuration keys and how
// long the game waits for them, and the support addresses. Every value is data supplied
// with the app; the identifiers and keys of outside services come from the build settings
// where the asset leaves them empty.
class ServicesConfig : public kyv::BaseConfig {
  public:
    MJ_CONFIG_TYPE(ServicesConfig, "KYV.ServicesConfig")

    struct PlatformConfig {
        std::string androidID;
        std::string iosID;
    };
    struct VersionConfig {
        std::string version = "1.0.0";
        // The key of the A/B test that belongs to this version.
        std::string abTest = "AB_20220414";
    };

    bool isVersionByPlatform = false;
    // "android" or "ios": chooses the version block.
    std::string platform = "android";
    VersionConfig versionAndroid;
    VersionConfig versionIOS;
    // The local A/B tests.
    std::vector<std::shared_ptr<ABTestConfig>> abTestConfigs;
    // The build shows no advertisements.
    bool IsNoAds = false;
    // The placeholder advertisement service answers "loaded".
    bool IsEditorAdsLoaded = false;
    // Unit sets with their eCPM, for a waterfall.
    std::vector<EcpmAdConfig> EcpmAds;
    // The advertisement mediation service's app id and units, its further named unit sets,
    // and the pre-bid network's ids.
    std::optional<AdsConfig> MediationConfig;
    std::vector<AdsConfigWithName> MediationExtraConfigs;
    std::optional<PrebidAdsConfig> PrebidConfig;
    // The attribution service's app tokens (settings "attributionTokenAndroid" and
    // "attributionTokenIos" when the asset has none).
    PlatformConfig attributionConfig;
    // The analytics event table; none when the configuration names none.
    std::shared_ptr<AttributionEventConfig> attributionEventConfig;
    // The remote value that switches the analytics-service back-end's events; none keeps
    // them on.
    std::shared_ptr<kyv::RemoteConfigData> remoteCustomEventSwitch;
    bool isTestRemoteConfig = false;
    std::shared_ptr<kyv::RemoteConfigResource> remoteConfigResource;
    // Seconds the game waits for the remote configuration.
    std::uint64_t remoteConfigTimeout = 0;
    // Seconds of real time the consent look-up (before the game wakes) and the consent
    // form (before the SDKs start) may take before they count as unanswered.
    float consentCheckTimeout = 10.0f;
    float consentFormTimeout = 15.0f;
    // The privacy page the settings open; only an https address is ever opened.
    std::string privacyPolicyUrl;
    std::string analyticsSdkVersion;
    std::string remoteConfigSdkVersion;

    // The version block of `platform` ("ios" in any case: the other platform's).
    const VersionConfig& GetPlatformVersion() const { return GetPlatformVersion(platform); }
    const VersionConfig& GetPlatformVersion(const std::string& platformName) const;
    // Every A/B test, in order; with `isVersionByPlatform` only those of `platform`.
    std::vector<std::shared_ptr<ABTestConfig>> GetListAbTestConfig() const;
    // With `isVersionByPlatform`: a test is active exactly when it is the current version
    // block's test. Otherwise nothing.
    void SetActiveAbByVersion();
    // The unit sets by descending eCPM: EcpmAds itself, sorted in place once and then kept.
    std::vector<EcpmAdConfig>& GetEcpmAdsWaterfall();
    // The remote key records, in field order (rebuilt when `isClear`).
    std::vector<std::shared_ptr<kyv::RemoteConfigData>> GetRemoteConfigs(bool isClear);

    void Read(const kyv::ConfigReader& reader) override;
    void VisitConfigs(kyv::ConfigVisitor& visitor) const override;

  private:
    // The sorted waterfall once it was asked for (EcpmAds itself).
    std::vector<EcpmAdConfig>* EcpmAdsWaterfall = nullptr;
};

}  // namespace KYV
