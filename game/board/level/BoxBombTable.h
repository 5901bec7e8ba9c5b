#pragma once

#include <memory>

#include "game/board/bombs/BombModuleConfig.h"
#include "game/board/box/ThemeBoxHost.h"

namespace kyv {

// The bomb tables as a theme box reads them. The board links both the boxes and the bombs,
// so the tables meet the boxes here and neither library needs the other.
class BoxBombTable : public IThemeBoxBombTable {
  public:
    // The bomb module's tables; a box reads no bombs while they are not set.
    std::shared_ptr<BombModuleConfig> tables;

    int GetBombMax(int themeTotalSticker) const override {
        return tables ? tables->GetBombMax(themeTotalSticker) : 0;
    }
    int StickerSpawnOf(int bombIndex) const override {
        return tables ? tables->StickerSpawnOf(bombIndex) : -1;
    }
};

}  // namespace kyv
