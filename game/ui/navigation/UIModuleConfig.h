#pragma once

#include <memory>

#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The UI module's configuration: the grid pattern configuration the reward grids lay out
// by. The module keeps it and reads nothing else from it. The pattern is held by its base
// type, as the grid library sits above the UI's own.
class UIModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(UIModuleConfig, "_KYV.UIModuleConfig")

    std::shared_ptr<BaseConfig> gridPatternConfig;

    void Read(const ConfigReader& reader) override;
    void VisitConfigs(ConfigVisitor& visitor) const override;
};

}  // namespace kyv
