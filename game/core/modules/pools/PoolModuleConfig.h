#pragma once

#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The object pool module's configuration; no fields of its own.
class PoolModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(PoolModuleConfig, "_KYV.PoolModuleConfig")
};

}  // namespace kyv
