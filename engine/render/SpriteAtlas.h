#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace eng {

// Packs sprites that are drawn together (the pictures of one set, generated or loaded) into
// shared textures, so that consecutive draws of them batch into one draw call. Each sprite
// comes back as a sprite of the same size, pivot, scale, border, name and physics outline,
// cut from an atlas page; the pixels around each are its own edge pixels repeated, so
// filtering never bleeds a neighbour in. Sprites of one filter mode share pages.
class SpriteAtlas {
  public:
    struct Options {
        // Pixels of edge repeated around each picture.
        int padding = 2;
        // Largest page side; a picture larger than a page keeps its own texture.
        int maxPageSize = 2048;
    };

    // The packed sprites, in the order given (null entries stay null). Pages are named
    // `name`, with a page number after the first.
    static std::vector<std::shared_ptr<Sprite>> Pack(
        const std::vector<std::shared_ptr<Sprite>>& sprites, const std::string& name,
        Options options);
    static std::vector<std::shared_ptr<Sprite>> Pack(
        const std::vector<std::shared_ptr<Sprite>>& sprites, const std::string& name) {
        return Pack(sprites, name, Options{});
    }
};

}  // namespace eng
