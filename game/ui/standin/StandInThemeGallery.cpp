/*
 * Serves themes from a vector filled once at construction, either with the built-in entries or
 * with the caller's own list.
 */
#include "game/ui/standin/StandInThemeGallery.h"

#include <utility>

namespace kyv {

StandInThemeGallery::StandInThemeGallery()
    : StandInThemeGallery({{"theme_1", "Sweet Treats", 7, false},
                           {"theme_2", "Ocean Friends", 9, false},
                           {"theme_3", "Garden Party", 12, false},
                           {"theme_4", "Space Trip", 15, false},
                           {"theme_5", "Cosy Winter", 18, false}}) {}

StandInThemeGallery::StandInThemeGallery(std::vector<GalleryTheme> themes)
    : themes_(std::move(themes)) {}

GalleryTheme StandInThemeGallery::ThemeAt(int listIndex) const {
    if (listIndex < 0 || listIndex >= ThemeCount()) {
        return {};
    }
    return themes_[static_cast<std::size_t>(listIndex)];
}

// The result counts from the end of the list: with five undecorated themes i is 0 and the result
// 4, and once the first is decorated it is 3. An empty or fully decorated list gives 0, as does
// one where only the last theme is undecorated.
int StandInThemeGallery::ThemeIndex() const {
    for (int i = 0; i < ThemeCount(); ++i) {
        if (!themes_[static_cast<std::size_t>(i)].decorated) {
            return ThemeCount() - 1 - i;
        }
    }
    return 0;
}

std::shared_ptr<IThemeGallery> MakeThemeGalleryStandIn() {
    return std::make_shared<StandInThemeGallery>();
}

}  // namespace kyv
