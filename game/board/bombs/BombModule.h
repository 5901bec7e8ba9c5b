#pragma once

#include <memory>

#include "game/board/bombs/BombModuleConfig.h"
#include "game/board/bombs/BombSaveData.h"
#include "game/core/modules/BaseModule.h"

namespace kyv {

// Holds the bomb tables for the bombs and the bomb boxes, and its small record.
class BombModule : public BaseModule, public ISaveableModule {
  public:
    static constexpr const char* kTypeName = "_KYV.BombModule";

    void Init(std::shared_ptr<BaseModuleConfig> config) override;
    void InitSaveData() override;
    std::shared_ptr<ISaveData> GetSaveData() override { return _save; }
    const std::shared_ptr<BombSaveData>& saveData() const { return _save; }
    const std::shared_ptr<BombModuleConfig>& ThisConfig() const { return _config; }

  private:
    std::shared_ptr<BombModuleConfig> _config = std::make_shared<BombModuleConfig>();
    std::shared_ptr<BombSaveData> _save = std::make_shared<BombSaveData>();
};

}  // namespace kyv
