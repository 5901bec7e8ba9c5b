#include "game/services/ServicesConfig.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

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

void ReadVersion(const kyv::ConfigReader& reader, const char* key,
                 ServicesConfig::VersionConfig& out) {
    if (const nlohmann::json* block = reader.Find(key); block && block->is_object()) {
        ReadText(*block, "version", out.version);
        ReadText(*block, "abTest", out.abTest);
    }
}

}  // namespace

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
    reader.Read("IsNoAds", IsNoAds);
    reader.Read("IsEditorAdsLoaded", IsEditorAdsLoaded);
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
    reader.Read("isTestRemoteConfig", isTestRemoteConfig);
    reader.ReadRef("remoteConfigResource", remoteConfigResource);
    reader.Read("remoteConfigTimeout", remoteConfigTimeout);
    reader.Read("privacyPolicyUrl", privacyPolicyUrl);
    reader.Read("analyticsSdkVersion", analyticsSdkVersion);
    reader.Read("remoteConfigSdkVersion", remoteConfigSdkVersion);
}

void ServicesConfig::VisitConfigs(kyv::ConfigVisitor& visitor) const {
    visitor.Field(remoteConfigResource);
    visitor.Field(attributionEventConfig);
}

}  // namespace KYV
