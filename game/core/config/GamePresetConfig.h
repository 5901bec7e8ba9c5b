#pragma once

#include <nlohmann/json.hpp>

#include "game/core/config/BaseConfig.h"
#include "game/core/config/Game.h"

namespace kyv {

// The built-in presets of the feature flags, applied to the new Game of the start pass
// before any local A/B test: member "presets", an object of Game field names and values.
class GamePresetConfig : public BaseConfig {
  public:
    MJ_CONFIG_TYPE(GamePresetConfig, "_KYV.GamePresetConfig")

    void Read(const ConfigReader& reader) override;
    // Sets every preset field of `game`; unknown fields and values of the wrong kind are
    // logged and skipped.
    void PresetAllAbTest(Game& game) const;

    const nlohmann::json& presets() const { return presets_; }

  private:
    nlohmann::json presets_ = nlohmann::json::object();
};

}  // namespace kyv
