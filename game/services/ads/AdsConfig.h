#pragma once

#include <memory>
#include <string>

namespace KYV {

// The unit ids of one advertisement service on one platform; an empty id means that the
// kind has no unit.
struct AdsPlatformConfig {
    std::string appID;
    std::string interstitialID;
    std::string bannerID;
    std::string rewardID;
};

// A service's ids per platform: a service picks `android` on Android, `ios` elsewhere.
struct AdsConfig {
    AdsPlatformConfig android;
    AdsPlatformConfig ios;
};

// A further named set of ids (the name only appears in logs).
struct AdsConfigWithName {
    std::string name;
    AdsConfig adsConfig;
};

// The pre-bid network's ids.
struct PrebidAdsConfig {
    AdsPlatformConfig android;
    AdsPlatformConfig ios;
};

// One set of ids with its expected revenue per thousand impressions, for a waterfall.
struct EcpmAdConfig {
    AdsConfig Config;
    double Ecpm = 0.0;
};

}  // namespace KYV
