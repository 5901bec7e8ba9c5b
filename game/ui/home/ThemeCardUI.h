#pragma once

#include <memory>

#include "engine/scene/Object.h"
#include "game/ui/home/TabHome.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace kyv {

class UiArt;

// A gallery cell drawn as a card: the theme's badge, its title and its sticker count.
class ThemeCardUI : public GalleryCellUI {
  public:
    eng::WeakRef<eng::Image> badge;
    eng::WeakRef<eng::Image> card;
    eng::WeakRef<eng::Text> title;
    eng::WeakRef<eng::Text> detail;
    std::shared_ptr<UiArt> art;

    void Init(int themeIndex, const GalleryTheme& theme) override;
    int themeIndex() const { return themeIndex_; }

  private:
    int themeIndex_ = -1;
};

}  // namespace kyv
