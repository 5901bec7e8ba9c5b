#pragma once

#include <vector>

#include "game/board/bombs/BombConfig.h"
#include "game/core/modules/BaseModuleConfig.h"

namespace kyv {

// The bomb tables shared by the bombs and the bomb boxes: the bomb count per theme size and
// the bomb rows (the n-th bomb of a box uses row n, the last row repeating).
class BombModuleConfig : public BaseModuleConfig {
  public:
    MJ_CONFIG_TYPE(BombModuleConfig, "_KYV.BombModuleConfig")

    std::vector<ThemeBombMax> themeBombMaxList;
    std::vector<BombConfig> bombConfigList;

    // The `bombMax` of the first row, in list order, whose `themeSticker` is below the
    // count; the first row's when none is. 0 on an empty table.
    int GetBombMax(int themeStickerCount) const;
    // Row min(index, count - 1); a default row on an empty table. A negative index reads
    // the first row.
    BombConfig GetBombConfig(int index) const;
    // The `stickerSpawn` of the index's row, as a bomb box counts towards it.
    int StickerSpawnOf(int bombIndex) const { return GetBombConfig(bombIndex).stickerSpawn; }

    void Read(const ConfigReader& reader) override;
};

}  // namespace kyv
