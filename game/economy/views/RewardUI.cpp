/*
 * Keeps a copy of the reward a cell shows and writes its display text; the icon is set separately,
 * and missing text or image references are skipped.
 */
#include "game/economy/views/RewardUI.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kyv {

void RewardUI::SetReward(const RewardData& data) {
    reward_ = data;
    if (eng::Text* text = txtReward.Get()) {
        text->SetText(data.GetDisplayText());
    }
}

void RewardUI::SetIcon(std::shared_ptr<eng::Sprite> sprite, bool isSetNativeSize) {
    eng::Image* image = icon.Get();
    if (image == nullptr) {
        return;
    }
    image->SetSprite(sprite);
    if (isSetNativeSize) {
        image->SetNativeSize();
    }
}

}  // namespace kyv
