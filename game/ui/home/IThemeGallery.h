#pragma once

#include <string>

namespace kyv {

// One theme of the live catalogue as the home gallery shows it.
struct GalleryTheme {
    std::string id;
    std::string title;
    int stickerCount = 0;
    bool decorated = false;
};

// What the home gallery reads of the theme catalogue: the live theme list, whether it
// changed since the gallery last scrolled to it, and the theme to scroll to.
class IThemeGallery {
  public:
    virtual ~IThemeGallery() = default;
    virtual int ThemeCount() const = 0;
    // The theme at `listIndex` of the live list (0 the first, oldest theme).
    virtual GalleryTheme ThemeAt(int listIndex) const = 0;
    // Set whenever the live list is built or gains a theme; the gallery clears it.
    virtual bool IsNewThemeAdded() const = 0;
    virtual void SetNewThemeAdded(bool added) = 0;
    // The gallery data index of the first theme, in catalogue order, not yet decorated
    // (counted from the end); 0 when every theme is decorated.
    virtual int ThemeIndex() const = 0;
};

}  // namespace kyv
