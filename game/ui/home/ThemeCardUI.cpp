/*
 * Fills a gallery card from one theme's data, skipping widgets that aren't set.
 */
#include "game/ui/home/ThemeCardUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/art/UiArt.h"

namespace kyv {

void ThemeCardUI::Init(int themeIndex, const GalleryTheme& theme) {
    themeIndex_ = themeIndex;
    if (eng::Image* image = badge.Get(); image != nullptr && art) {
        image->SetSprite(art->ThemeBadge(themeIndex));
    }
    if (eng::Image* image = card.Get()) {
        // Blends 78% of the way to white, leaving a pale tint: a channel of 0.5 becomes 0.89.
        image->SetColor(eng::Color::Lerp(UiPalette::Theme(themeIndex), eng::Color::White(), 0.78f));
    }
    if (eng::Text* text = title.Get()) {
        text->SetText(theme.title);
    }
    if (eng::Text* text = detail.Get()) {
        // The whole line is rebuilt on each call, so a reused card drops an old done mark. Twelve
        // stickers on an undecorated theme read "12 stickers".
        text->SetText(std::to_string(theme.stickerCount) + " stickers" +
                      (theme.decorated ? "  <color=#3aa070>done</color>" : ""));
    }
}

}  // namespace kyv
