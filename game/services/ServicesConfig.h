#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/config/BaseConfig.h"
#include "game/core/config/RemoteConfigResource.h"
#include "game/services/AttributionEventConfig.h"

namespace KYV {

// The services hub's configuration: so far the fields the boot reads (the remote
// configuration keys and how long the game waits for them). The platform services add the
// rest (advertisement, analytics and attribution tables, addresses) with their own Parts.
class ServicesConfig : public kyv::BaseConfig {
  public:
    MJ_CONFIG_TYPE(ServicesConfig, "KYV.ServicesConfig")

    std::shared_ptr<kyv::RemoteConfigResource> remoteConfigResource;
    // Seconds the game waits for the remote configuration.
    std::uint64_t remoteConfigTimeout = 0;
    // The privacy page the settings open; only an https address is ever opened.
    std::string privacyPolicyUrl;
    // The analytics event table; none when the configuration names none.
    std::shared_ptr<AttributionEventConfig> attributionEventConfig;

    // The remote key records, in field order (rebuilt when `isClear`).
    std::vector<std::shared_ptr<kyv::RemoteConfigData>> GetRemoteConfigs(bool isClear);

    void Read(const kyv::ConfigReader& reader) override;
    void VisitConfigs(kyv::ConfigVisitor& visitor) const override;
};

}  // namespace KYV
