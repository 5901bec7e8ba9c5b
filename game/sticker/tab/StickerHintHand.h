#pragma once

#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/core/base/BaseMono.h"

namespace kyv {

// The sticker tab's tutorial hand: shows itself and loops between two world positions until
// hidden. It stands in for the board's hint hand, whose loop it copies, until the two meet.
class StickerHintHand : public BaseMono {
  public:
    void MoveAToB(eng::Vec3 from, eng::Vec3 to);
    void Hide();
    bool IsVisible() const;

  private:
    eng::Sequence loop_;
};

}  // namespace kyv
