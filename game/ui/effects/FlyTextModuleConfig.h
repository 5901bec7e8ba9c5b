#pragma once

#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The floating-text module's configuration; no fields of its own.
class FlyTextModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(FlyTextModuleConfig, "_KYV.FlyTextModuleConfig")
};

}  // namespace kyv
