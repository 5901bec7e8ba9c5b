#pragma once

#include <functional>
#include <memory>

#include "game/ui/home/IThemeGallery.h"

namespace kyv {

class CollectionConfig;
class LevelDataSO;

// The home gallery's view of the theme catalogue's live list, with each theme's record for
// the cells that show its pictures.
class CatalogueThemeGallery : public IThemeGallery {
  public:
    explicit CatalogueThemeGallery(std::shared_ptr<CollectionConfig> catalogue);

    // Whether the board holds as many theme boxes as it may show; set by the board's owner.
    std::function<bool()> isFullVisibleBox;

    int ThemeCount() const override;
    GalleryTheme ThemeAt(int listIndex) const override;
    bool IsNewThemeAdded() const override;
    void SetNewThemeAdded(bool added) override;
    int ThemeIndex() const override;

    std::shared_ptr<LevelDataSO> ThemeDataAt(int listIndex) const;
    bool IsBoardFull() const { return isFullVisibleBox && isFullVisibleBox(); }

  private:
    std::shared_ptr<CollectionConfig> catalogue_;
};

}  // namespace kyv
