#pragma once

#include <memory>
#include <vector>

#include "game/ui/home/IThemeGallery.h"

namespace kyv {

// Stands in for the theme catalogue until it is built: a fixed live list of built-in
// themes, none decorated, flagged as new when made.
class StandInThemeGallery : public IThemeGallery {
  public:
    StandInThemeGallery();
    explicit StandInThemeGallery(std::vector<GalleryTheme> themes);

    int ThemeCount() const override { return static_cast<int>(themes_.size()); }
    GalleryTheme ThemeAt(int listIndex) const override;
    bool IsNewThemeAdded() const override { return newThemeAdded_; }
    void SetNewThemeAdded(bool added) override { newThemeAdded_ = added; }
    int ThemeIndex() const override;

    std::vector<GalleryTheme>& themes() { return themes_; }

  private:
    std::vector<GalleryTheme> themes_;
    bool newThemeAdded_ = true;
};

// The gallery the home screen reads until the game module serves the catalogue.
std::shared_ptr<IThemeGallery> MakeThemeGalleryStandIn();

}  // namespace kyv
