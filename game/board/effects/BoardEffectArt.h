#pragma once

#include <memory>
#include <string>

#include "engine/render/SpriteCache.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace kyv {

// The generated particle pictures of the board's effects, white so that each particle's
// colour tints them: a soft spark, a smoke puff, a four-pointed twinkle and a bubble ring.
// Each is drawn once per art set and shared by every effect that uses it.
class BoardEffectArt {
  public:
    static constexpr float kPixelsPerUnit = 64.0f;

    std::shared_ptr<eng::Sprite> Spark();
    std::shared_ptr<eng::Sprite> Puff();
    std::shared_ptr<eng::Sprite> Twinkle();
    std::shared_ptr<eng::Sprite> Ring();

  private:
    eng::SpriteCache cache_;
};

}  // namespace kyv
