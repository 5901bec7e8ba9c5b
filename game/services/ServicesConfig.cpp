#include "game/services/ServicesConfig.h"

#include "game/core/config/ConfigReader.h"

namespace KYV {

std::vector<std::shared_ptr<kyv::RemoteConfigData>> ServicesConfig::GetRemoteConfigs(bool isClear) {
    if (!remoteConfigResource) {
        return {};
    }
    return remoteConfigResource->GetAllListConfigData(isClear);
}

void ServicesConfig::Read(const kyv::ConfigReader& reader) {
    reader.ReadRef("remoteConfigResource", remoteConfigResource);
    reader.Read("remoteConfigTimeout", remoteConfigTimeout);
    reader.Read("privacyPolicyUrl", privacyPolicyUrl);
    reader.ReadRef("attributionEventConfig", attributionEventConfig);
}

void ServicesConfig::VisitConfigs(kyv::ConfigVisitor& visitor) const {
    visitor.Field(remoteConfigResource);
    visitor.Field(attributionEventConfig);
}

}  // namespace KYV
