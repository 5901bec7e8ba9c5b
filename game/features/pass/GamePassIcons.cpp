#include "game/features/pass/GamePassIcons.h"

#include <utility>

#include "engine/ui/Image.h"
#include "game/ui/art/UiArt.h"

namespace kyv {

void PassPicture::ApplyTo(eng::Image& image) const {
    image.SetSprite(sprite);
    image.SetColor(tint);
    image.SetEnabled(sprite != nullptr);
}

GamePassIcons::GamePassIcons(std::shared_ptr<UiArt> art) : art_(std::move(art)) {
    rewardIcons_ = {{"Coin", {economy_.Coin(), UiPalette::Sun()}},
                    {"Gem", {economy_.Gem(), UiPalette::Theme(2)}},
                    {"Energy", {economy_.Bolt(), UiPalette::Sun()}}};
    // A jar of sweets stands for a chest: a small one in the free track's colour, a big
    // one in the premium track's.
    chestIcons_ = {{"chest_small", {art_->JarIcon(), UiPalette::Theme(4)}},
                   {"chest_big", {art_->JarIcon(), UiPalette::Berry()}}};
    defaultChest_ = {art_->JarIcon(), UiPalette::Theme(3)};
}

PassPicture GamePassIcons::RewardIcon(const std::string& rewardId) const {
    for (const Row& row : rewardIcons_) {
        if (row.id == rewardId) {
            return row.picture;
        }
    }
    return {};
}

PassPicture GamePassIcons::ChestIcon(const std::string& chestId) const {
    for (const Row& row : chestIcons_) {
        if (row.id == chestId) {
            return row.picture;
        }
    }
    return defaultChest_;
}

}  // namespace kyv
