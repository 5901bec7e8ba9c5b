#pragma once

#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The trash bin's configuration: hours between two theme-box removals paid with gems.
class TrashBinModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(TrashBinModuleConfig, "_KYV.TrashBinModuleConfig")

    int TimeWaitRemoveTheme = 12;

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
