#pragma once

#include <memory>
#include <vector>

#include "game/core/config/BaseConfig.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The module lists: the default modules, made in list order at the wake-up pass, and the
// flag-gated ones, made when the loading popup closes if their flag is on.
class ModulesConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(ModulesConfig, "_KYV.ModulesConfig")

    std::vector<std::shared_ptr<BaseModuleConfig>> listDefaultModules;
    std::vector<std::shared_ptr<BaseModuleConfig>> listAbTestModules;

    // Registers itself, then every configuration it references, so every module
    // configuration is registered before any module exists.
    void Init() override;
    void Read(const ConfigReader& reader) override;
    void VisitConfigs(ConfigVisitor& visitor) const override;
};

}  // namespace kyv
