#pragma once

#include <memory>

namespace eng {
class Sprite;
}  // namespace eng

namespace kyv {

// The economy's generated icons, white on a transparent square (tinted by the image that
// shows them), drawn once per art set.
class EconomyArt {
  public:
    std::shared_ptr<eng::Sprite> Heart();
    std::shared_ptr<eng::Sprite> Bolt();
    std::shared_ptr<eng::Sprite> Gem();
    std::shared_ptr<eng::Sprite> Coin();

  private:
    std::shared_ptr<eng::Sprite> heart_, bolt_, gem_, coin_;
};

}  // namespace kyv
