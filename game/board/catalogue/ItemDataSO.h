#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "game/core/config/BaseSO.h"

namespace kyv {

// One sticker of a theme; its id is "{themeId}_{n}" for sticker number n (1 to N).
class ItemDataSO : public BaseSO {
  public:
    std::shared_ptr<eng::Sprite> whiteSprite;    // a level-0 piece
    std::shared_ptr<eng::Sprite> blackSprite;    // a level-1 piece
    std::shared_ptr<eng::Sprite> defaultSprite;  // a level-2 piece and the finished sticker
    std::shared_ptr<eng::Sprite> outlineSprite;  // the slot outline in the sticker book
};

}  // namespace kyv
