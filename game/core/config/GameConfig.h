#pragma once

#include <memory>

#include "game/core/config/BaseConfig.h"

namespace kyv {

// A template for new configurations (named `_EmptyConfig` in the game's design).
class EmptyConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(EmptyConfig, "_KYV._EmptyConfig")

    int configData = 0;

    void Read(const ConfigReader& reader) override;
};

// The controller layer's game configuration (a template for new configurations); the
// data controller puts it into the Pool when it wakes.
class GameConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(GameConfig, "_KYV.GameConfig")

    std::shared_ptr<EmptyConfig> emptyConfig;

    void Read(const ConfigReader& reader) override;
    void VisitConfigs(ConfigVisitor& visitor) const override;
};

}  // namespace kyv
