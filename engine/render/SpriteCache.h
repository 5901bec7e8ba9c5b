#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace eng {

// Generated pictures by name: each is drawn on the first ask and shared after, so an art set
// draws every picture once however many objects show it.
class SpriteCache {
  public:
    // The picture under `key`, made by `draw()` the first time.
    template <typename Draw>
    std::shared_ptr<Sprite> Get(const std::string& key, Draw&& draw) {
        std::shared_ptr<Sprite>& slot = sprites_[key];
        if (!slot) {
            slot = draw();
        }
        return slot;
    }

  private:
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace eng
