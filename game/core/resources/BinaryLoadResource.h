#pragma once

#include "game/core/resources/ILoadResourceService.h"

namespace kyv {

// Loads the resource "<path>.bytes" as raw bytes and decodes them as an image into a new
// texture. Nothing for an empty path, a missing resource or bytes that are no image.
class BinaryLoadResource : public ILoadResourceService {
  public:
    std::shared_ptr<eng::Texture> LoadTexture2D(const std::string& path) override;
};

}  // namespace kyv
