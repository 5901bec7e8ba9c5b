#pragma once

#include <map>
#include <memory>

#include "engine/render/Sprite.h"

namespace eng {

// The icons that rich text draws inline with "<sprite=N>", by index. Index 0 starts out as
// a generated coin so that prices ("900 <sprite=0>") always show an icon; the game may
// replace it or add others.
class InlineSpriteRegistry {
  public:
    InlineSpriteRegistry();

    void Set(int index, std::shared_ptr<Sprite> sprite);
    std::shared_ptr<Sprite> Get(int index) const;
    // Bumped by every change, so cached texts redraw their icons.
    unsigned version() const { return version_; }

    // A gold coin drawn with the pixel canvas, `size` pixels square.
    static std::shared_ptr<Sprite> MakeCoinSprite(int size = 64);

  private:
    std::map<int, std::shared_ptr<Sprite>> sprites_;
    unsigned version_ = 1;
};

}  // namespace eng
