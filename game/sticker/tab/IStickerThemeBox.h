#pragma once

#include <memory>

#include "engine/math/Vector.h"

namespace kyv {

class LevelDataSO;
class MergeDataSO;

// What the sticker book reads of a theme box whose theme is finished: the theme, its sticker
// set and where the box stands. The board's theme box takes this role.
class IStickerThemeBox {
  public:
    virtual ~IStickerThemeBox() = default;
    virtual std::shared_ptr<LevelDataSO> StickerThemeData() const = 0;
    virtual std::shared_ptr<MergeDataSO> StickerMergeData() const = 0;
    virtual eng::Vec3 StickerBoxWorldPosition() const = 0;
};

// The board's side of a claimed theme (the level controller takes this role): marks the
// theme decorated, removes the box and spawns the next themes, without being waited for.
class IThemeBoxCompletion {
  public:
    virtual ~IThemeBoxCompletion() = default;
    virtual void OnCompleteThemeBox(IStickerThemeBox& box) = 0;
};

}  // namespace kyv
