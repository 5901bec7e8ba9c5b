#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/economy/views/EconomyArt.h"

namespace eng {
class Image;
class Sprite;
}  // namespace eng

namespace kyv {

class UiArt;

// A picture of the pass: a generated sprite and the colour its image is tinted with.
struct PassPicture {
    std::shared_ptr<eng::Sprite> sprite;
    eng::Color tint = eng::Color::White();

    // Shows the picture on `image`.
    void ApplyTo(eng::Image& image) const;
};

// The pass's icon tables over the generated art: a picture per reward id for a track that
// pays one reward, a chest per chest id for a track that pays several, and the default
// chest for a row that names none (or names one the table lacks). Readers take the first
// row whose id matches.
class GamePassIcons {
  public:
    explicit GamePassIcons(std::shared_ptr<UiArt> art);

    // The reward's picture; none (no sprite) for an id the table lacks.
    PassPicture RewardIcon(const std::string& rewardId) const;
    PassPicture ChestIcon(const std::string& chestId) const;

  private:
    struct Row {
        std::string id;
        PassPicture picture;
    };

    std::shared_ptr<UiArt> art_;
    EconomyArt economy_;
    std::vector<Row> rewardIcons_;
    std::vector<Row> chestIcons_;
    PassPicture defaultChest_;
};

}  // namespace kyv
