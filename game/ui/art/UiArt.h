#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/SpriteCache.h"
#include "game/ui/art/CurrencyIconArt.h"

namespace eng {
class Scene;
class Sprite;
}  // namespace eng

namespace kyv {

// The interface's one palette.
struct UiPalette {
    static eng::Color Ink();         // text on light panels
    static eng::Color Paper();       // light panels
    static eng::Color SkyTop();      // background gradient, top
    static eng::Color SkyBottom();   // background gradient, bottom
    static eng::Color Accent();      // the Play button, selected tabs
    static eng::Color AccentDark();  // button shadows
    static eng::Color Mint();
    static eng::Color Sun();
    static eng::Color Berry();
    static eng::Color Bar();  // the tab bar
    static eng::Color Letterbox();
    // A cheerful colour per theme, cycling.
    static eng::Color Theme(int index);
};

// Generated art of the interface: rounded panels and buttons (nine-sliced, tinted by the
// image colour), a gradient backdrop and simple icons, each drawn once per art set and
// shared by the images that show it.
class UiArt {
  public:
    // The scene's one art set, made on the first ask and kept as long as the scene: every
    // builder of a scene draws from it, so each picture is drawn once per scene.
    static std::shared_ptr<UiArt> Of(eng::Scene& scene);

    std::shared_ptr<eng::Sprite> Panel();
    std::shared_ptr<eng::Sprite> Button();
    std::shared_ptr<eng::Sprite> Backdrop();
    std::shared_ptr<eng::Sprite> Circle();
    // A pill of the loading bar's own proportions (704 × 40), so a horizontal fill of it
    // keeps its rounded left end; white, tinted by the image.
    std::shared_ptr<eng::Sprite> BarFill();
    std::shared_ptr<eng::Sprite> HomeIcon();
    std::shared_ptr<eng::Sprite> BookIcon();
    std::shared_ptr<eng::Sprite> ShopIcon();
    std::shared_ptr<eng::Sprite> JarIcon();
    std::shared_ptr<eng::Sprite> PlayIcon();
    std::shared_ptr<eng::Sprite> StarIcon();
    // The in-game screen's buttons and its trash field.
    std::shared_ptr<eng::Sprite> GearIcon();
    std::shared_ptr<eng::Sprite> RestartIcon();
    std::shared_ptr<eng::Sprite> TrashIcon();
    std::shared_ptr<eng::Sprite> GiftIcon();
    std::shared_ptr<eng::Sprite> NoAdsIcon();
    std::shared_ptr<eng::Sprite> BoltIcon();
    // A theme cover: a sticker-like badge in the theme's colour.
    std::shared_ptr<eng::Sprite> ThemeBadge(int index);
    // The currencies' full-colour icons, and inline icons for texts of amounts.
    CurrencyIconArt& CurrencyIcons() { return currencyIcons_; }

  private:
    eng::SpriteCache cache_;
    CurrencyIconArt currencyIcons_;
};

}  // namespace kyv
