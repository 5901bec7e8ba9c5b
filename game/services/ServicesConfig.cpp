#include "game/services/ServicesConfig.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "game/core/config/ConfigReader.h"
#include "game/core/config/Settings.h"

namespace KYV {
namespace {

void ReadText(const nlohmann::json& object, const char* key, std::string& out) {
    const auto found = object.find(key);
    if (found != object.end() && found->is_string()) {
        out = found->get<std::string>();
    }
}

template <typename T>
void ReadValue(const nlohmann::json& object, const char* key, T& out) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return;
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean()) {
            out = found->get<bool>();
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (found->is_number_integer()) {
            out = found->get<T>();
        }
    } else if (found->is_number()) {
        out = found->get<T>();
    }
}

// One A/B test: values of the wrong kind keep the field's default; list entries of the
// wrong kind are left out.
void ReadAbTest(const nlohmann::json& entry, ABTestConfig& test) {
    ReadText(entry, "KeyName", test.KeyName);
    ReadValue(entry, "IsActive", test.IsActive);
    ReadValue(entry, "IsOnlyNewInstall", test.IsOnlyNewInstall);
    ReadValue(entry, "IsOverride", test.IsOverride);
    if (const auto names = entry.find("ListEventsAB"); names != entry.end() && names->is_array()) {
        for (const nlohmann::json& name : *names) {
            if (name.is_string()) {
                test.ListEventsAB.push_back(name.get<std::string>());
            }
        }
    }
    if (const auto weights = entry.find("ListRandomRatio");
        weights != entry.end() && weights->is_array()) {
        for (const nlohmann::json& weight : *weights) {
            if (weight.is_number_integer()) {
                test.ListRandomRatio.push_back(weight.get<int>());
            }
        }
    }
    ReadValue(entry, "DefaultValue", test.DefaultValue);
    ReadValue(entry, "IsForceValue", test.IsForceValue);
    ReadValue(entry, "ForceValue", test.ForceValue);
    ReadText(entry, "platform", test.platform);
    ReadText(entry, "customResultAction", test.customResultAction);
    ReadText(entry, "customUpdateAction", test.customUpdateAction);
    ReadValue(entry, "isSemiOverride", test.isSemiOverride);
    ReadValue(entry, "percentOverride", test.percentOverride);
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
    for (const std::shared_ptr<ABTestConfig>& test : abTestConfigs) {
        if (test) {
            test->IsActive = test->KeyName == current;
        }
    }
}

std::vector<EcpmAdConfig>& ServicesConfig::GetEcpmAdsWaterfall() {
    if (EcpmAdsWaterfall != nullptr && !EcpmAdsWaterfall->empty()) {
        return *EcpmAdsWaterfall;
    }
    // Each position takes, in turn, any later entry of a higher eCPM; equal ones stay.
    for (std::size_t i = 0; i < EcpmAds.size(); ++i) {
        for (std::size_t j = i + 1; j < EcpmAds.size(); ++j) {
            if (EcpmAds[i].Ecpm < EcpmAds[j].Ecpm) {
                std::swap(EcpmAds[i], EcpmAds[j]);
            }
        }
    }
    EcpmAdsWaterfall = &EcpmAds;
    return *EcpmAdsWaterfall;
}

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
        abTestConfigs.clear();
        for (const nlohmann::json& entry : *tests) {
            auto test = std::make_shared<ABTestConfig>();
            if (entry.is_object()) {
                ReadAbTest(entry, *test);
            }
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

void ServicesConfig::VisitConfigs(kyv::ConfigVisitor& visitor) const {
    visitor.Field(remoteConfigResource);
    visitor.Field(attributionEventConfig);
    visitor.Field(remoteCustomEventSwitch);
}

}  // namespace KYV
