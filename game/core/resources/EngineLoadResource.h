#pragma once

#include "game/core/resources/ILoadResourceService.h"

namespace kyv {

// Loads the texture resource "<path>.png" directly. Nothing for an empty path or a
// missing resource.
class EngineLoadResource : public ILoadResourceService {
  public:
    std::shared_ptr<eng::Texture> LoadTexture2D(const std::string& path) override;
};

}  // namespace kyv
