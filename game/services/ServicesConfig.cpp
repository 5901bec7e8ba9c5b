/*
 * Fills the services configuration from its JSON asset and answers questions that depend on the
 * platform. Read does the loading, with small helpers that leave a text as it was when the JSON
 * lacks it or holds another kind. The queries work on what Read stored: they pick the version
 * block, filter or switch the A/B tests and order the advertisement unit sets. Switching tests and
 * ordering unit sets change the object itself.
 */
#include "game/services/ServicesConfig.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "game/core/config/ConfigReader.h"
#include "game/core/config/Settings.h"

namespace KYV {
namespace {

// out is written only for a string value, so a missing key or another kind leaves the caller's
// default. An empty string in the asset does overwrite it.
void ReadText(const nlohmann::json& object, const char* key, std::string& out) {
    const auto found = object.find(key);
    if (found != object.end() && found->is_string()) {
        out = found->get<std::string>();
    }
}

// One A/B test. A value of the wrong kind keeps the field's default and is logged; list
// entries of the wrong kind are left out (and logged).
void ReadAbTest(const kyv::ConfigReader& entry, ABTestConfig& test) {
    entry.Read("KeyName", test.KeyName);
    entry.Read("IsActive", test.IsActive);
    entry.Read("IsOnlyNewInstall", test.IsOnlyNewInstall);
    entry.Read("IsOverride", test.IsOverride);
    if (const nlohmann::json* names = entry.Find("ListEventsAB")) {
        if (!names->is_array()) {
            entry.LogWrongKind("ListEventsAB");
        } else {
            for (const nlohmann::json& name : *names) {
                if (name.is_string()) {
                    test.ListEventsAB.push_back(name.get<std::string>());
                } else {
                    entry.LogWrongKind("ListEventsAB");
                }
            }
        }
    }
    if (const nlohmann::json* weights = entry.Find("ListRandomRatio")) {
        if (!weights->is_array()) {
            entry.LogWrongKind("ListRandomRatio");
        } else {
            for (const nlohmann::json& weight : *weights) {
                // Whole numbers only: [50, 25.5, 50] gives 50, 50, so a dropped weight moves the
                // later ones up one place.
                if (weight.is_number_integer()) {
                    test.ListRandomRatio.push_back(weight.get<int>());
                } else {
                    entry.LogWrongKind("ListRandomRatio");
                }
            }
        }
    }
    entry.Read("DefaultValue", test.DefaultValue);
    entry.Read("IsForceValue", test.IsForceValue);
    entry.Read("ForceValue", test.ForceValue);
    entry.Read("platform", test.platform);
    entry.Read("customResultAction", test.customResultAction);
    entry.Read("customUpdateAction", test.customUpdateAction);
    entry.Read("isSemiOverride", test.isSemiOverride);
    entry.Read("percentOverride", test.percentOverride);
}

void ReadVersion(const kyv::ConfigReader& reader, const char* key,
                 ServicesConfig::VersionConfig& out) {
    if (const nlohmann::json* block = reader.Find(key); block && block->is_object()) {
        ReadText(*block, "version", out.version);
        ReadText(*block, "abTest", out.abTest);
    }
}

AdsPlatformConfig ReadPlatformIds(const nlohmann::json& object) {
    AdsPlatformConfig ids;
    if (object.is_object()) {
        ReadText(object, "appID", ids.appID);
        ReadText(object, "interstitialID", ids.interstitialID);
        ReadText(object, "bannerID", ids.bannerID);
        ReadText(object, "rewardID", ids.rewardID);
    }
    return ids;
}

// Config can be a type whose android and ios members accept an AdsPlatformConfig, here AdsConfig
// and PrebidAdsConfig. The result starts from a new Config, so a platform left out of the JSON has
// the type's defaults, not ids read earlier.
template <typename Config>
Config ReadPerPlatform(const nlohmann::json& object) {
    Config config;
    if (object.is_object()) {
        if (const auto android = object.find("android"); android != object.end()) {
            config.android = ReadPlatformIds(*android);
        }
        if (const auto ios = object.find("ios"); ios != object.end()) {
            config.ios = ReadPlatformIds(*ios);
        }
    }
    return config;
}

}  // namespace

// The list shares the ABTestConfig objects with abTestConfigs, so a change made through it shows
// in the configuration. Null entries are left out.
std::vector<std::shared_ptr<ABTestConfig>> ServicesConfig::GetListAbTestConfig() const {
    std::vector<std::shared_ptr<ABTestConfig>> list;
    for (const std::shared_ptr<ABTestConfig>& test : abTestConfigs) {
        if (test && (!isVersionByPlatform || test->IsPlatform(platform))) {
            list.push_back(test);
        }
    }
    return list;
}

void ServicesConfig::SetActiveAbByVersion() {
    if (!isVersionByPlatform) {
        return;
    }
    const std::string& current = GetPlatformVersion().abTest;
    // Tests are switched off as well as on, so IsActive values read from the asset are replaced.
    // When no KeyName equals the version block's abTest, all tests end up inactive.
    for (const std::shared_ptr<ABTestConfig>& test : abTestConfigs) {
        if (test) {
            test->IsActive = test->KeyName == current;
        }
    }
}

// The first call sorts EcpmAds itself and remembers it. Callers get a reference to the member, so
// their changes reach the configuration. An empty list is not taken as done, so sets added later
// are sorted at the next call.
std::vector<EcpmAdConfig>& ServicesConfig::GetEcpmAdsWaterfall() {
    if (EcpmAdsWaterfall != nullptr && !EcpmAdsWaterfall->empty()) {
        return *EcpmAdsWaterfall;
    }
    // Each position takes, in turn, any later entry of a higher eCPM; equal ones stay.
    for (std::size_t i = 0; i < EcpmAds.size(); ++i) {
        // For eCPMs 1, 3, 2 the first pass swaps to 3, 1, 2 and the second to 3, 2, 1.
        for (std::size_t j = i + 1; j < EcpmAds.size(); ++j) {
            if (EcpmAds[i].Ecpm < EcpmAds[j].Ecpm) {
                std::swap(EcpmAds[i], EcpmAds[j]);
            }
        }
    }
    EcpmAdsWaterfall = &EcpmAds;
    return *EcpmAdsWaterfall;
}

// Case is ignored, so iOS and ios both choose versionIOS; every other name, the empty one
// included, chooses versionAndroid. The lambda takes an unsigned char because tolower is undefined
// for negative characters.
const ServicesConfig::VersionConfig& ServicesConfig::GetPlatformVersion(
    const std::string& platformName) const {
    std::string lower = platformName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "ios" ? versionIOS : versionAndroid;
}

std::vector<std::shared_ptr<kyv::RemoteConfigData>> ServicesConfig::GetRemoteConfigs(bool isClear) {
    if (!remoteConfigResource) {
        return {};
    }
    return remoteConfigResource->GetAllListConfigData(isClear);
}

void ServicesConfig::Read(const kyv::ConfigReader& reader) {
    reader.Read("isVersionByPlatform", isVersionByPlatform);
    reader.Read("platform", platform);
    ReadVersion(reader, "versionAndroid", versionAndroid);
    ReadVersion(reader, "versionIOS", versionIOS);
    if (const nlohmann::json* tests = reader.Find("abTestConfigs"); tests && tests->is_array()) {
        // Cleared only once an array is found, so a block that is missing or of the wrong kind
        // keeps the tests held before.
        abTestConfigs.clear();
        for (const nlohmann::json& entry : *tests) {
            auto test = std::make_shared<ABTestConfig>();
            if (entry.is_object()) {
                ReadAbTest(kyv::ConfigReader(entry, nullptr, reader.assetName()), *test);
            } else {
                reader.LogWrongKind("abTestConfigs");
            }
            // An entry of the wrong kind still adds a test with default values, so the list keeps
            // one element for each JSON entry.
            abTestConfigs.push_back(std::move(test));
        }
    }
    reader.Read("IsNoAds", IsNoAds);
    reader.Read("IsEditorAdsLoaded", IsEditorAdsLoaded);
    if (const nlohmann::json* sets = reader.Find("EcpmAds"); sets && sets->is_array()) {
        EcpmAds.clear();
        for (const nlohmann::json& entry : *sets) {
            EcpmAdConfig set;
            if (entry.is_object()) {
                if (const auto ids = entry.find("Config"); ids != entry.end()) {
                    set.Config = ReadPerPlatform<AdsConfig>(*ids);
                }
                if (const auto ecpm = entry.find("Ecpm");
                    ecpm != entry.end() && ecpm->is_number()) {
                    set.Ecpm = ecpm->get<double>();
                }
            }
            EcpmAds.push_back(set);
        }
    }
    // MediationConfig and PrebidConfig are optional: they get a value only from a JSON object, so
    // an absent block stays distinct from one with empty ids.
    if (const nlohmann::json* ids = reader.Find("MediationConfig"); ids && ids->is_object()) {
        MediationConfig = ReadPerPlatform<AdsConfig>(*ids);
    }
    if (const nlohmann::json* sets = reader.Find("MediationExtraConfigs");
        sets && sets->is_array()) {
        MediationExtraConfigs.clear();
        for (const nlohmann::json& entry : *sets) {
            AdsConfigWithName named;
            if (entry.is_object()) {
                ReadText(entry, "name", named.name);
                if (const auto ids = entry.find("adsConfig"); ids != entry.end()) {
                    named.adsConfig = ReadPerPlatform<AdsConfig>(*ids);
                }
            }
            MediationExtraConfigs.push_back(named);
        }
    }
    if (const nlohmann::json* ids = reader.Find("PrebidConfig"); ids && ids->is_object()) {
        PrebidConfig = ReadPerPlatform<PrebidAdsConfig>(*ids);
    }
    if (const nlohmann::json* tokens = reader.Find("attributionConfig");
        tokens && tokens->is_object()) {
        ReadText(*tokens, "androidID", attributionConfig.androidID);
        ReadText(*tokens, "iosID", attributionConfig.iosID);
    }
    // Service keys are settings of the build: the asset need not carry them.
    if (attributionConfig.androidID.empty()) {
        // An id in the asset wins. This check comes after the block above, whose values decide
        // whether the setting is needed, and it also runs when the asset has no such block.
        attributionConfig.androidID = kyv::Settings::GetString("attributionTokenAndroid");
    }
    if (attributionConfig.iosID.empty()) {
        attributionConfig.iosID = kyv::Settings::GetString("attributionTokenIos");
    }
    reader.ReadRef("attributionEventConfig", attributionEventConfig);
    reader.ReadRef("remoteCustomEventSwitch", remoteCustomEventSwitch);
    reader.Read("isTestRemoteConfig", isTestRemoteConfig);
    reader.ReadRef("remoteConfigResource", remoteConfigResource);
    reader.Read("remoteConfigTimeout", remoteConfigTimeout);
    reader.Read("consentCheckTimeout", consentCheckTimeout);
    reader.Read("consentFormTimeout", consentFormTimeout);
    reader.Read("privacyPolicyUrl", privacyPolicyUrl);
    reader.Read("analyticsSdkVersion", analyticsSdkVersion);
    reader.Read("remoteConfigSdkVersion", remoteConfigSdkVersion);
}

// Hands the visitor the same three configs that Read takes in through ReadRef. Each may be null
// when the asset names none.
void ServicesConfig::VisitConfigs(kyv::ConfigVisitor& visitor) const {
    visitor.Field(remoteConfigResource);
    visitor.Field(attributionEventConfig);
    visitor.Field(remoteCustomEventSwitch);
}

}  // namespace KYV
