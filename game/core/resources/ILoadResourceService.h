#pragma once

#include <memory>
#include <string>

namespace eng {
class Texture;
}  // namespace eng

namespace kyv {

// Loads a picture shipped with the game by its resource path.
class ILoadResourceService {
  public:
    virtual ~ILoadResourceService() = default;
    // The texture, or nullptr when there is none at the path.
    virtual std::shared_ptr<eng::Texture> LoadTexture2D(const std::string& path) = 0;
};

}  // namespace kyv
