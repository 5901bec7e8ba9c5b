/*
 * Reads the theme catalogue's runtime list for the home gallery and joins each entry with the
 * player's saved collection state. Without a catalogue the list reads as empty, the new-theme flag
 * as false and the index as 0, so callers can query it either way.
 */
#include "game/sticker/gallery/CatalogueThemeGallery.h"

#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {

CatalogueThemeGallery::CatalogueThemeGallery(std::shared_ptr<CollectionConfig> catalogue)
    : catalogue_(std::move(catalogue)) {}

int CatalogueThemeGallery::ThemeCount() const {
    return catalogue_ ? static_cast<int>(catalogue_->runtimeThemeList.size()) : 0;
}

std::shared_ptr<LevelDataSO> CatalogueThemeGallery::ThemeDataAt(int listIndex) const {
    // ThemeCount() is 0 without a catalogue. With 5 themes, indices 0 to 4 give a record, while -1
    // and 5 give null.
    if (!catalogue_ || listIndex < 0 || listIndex >= ThemeCount()) {
        return nullptr;
    }
    return catalogue_->runtimeThemeList[static_cast<std::size_t>(listIndex)];
}

GalleryTheme CatalogueThemeGallery::ThemeAt(int listIndex) const {
    GalleryTheme out;
    // An index out of range returns a default GalleryTheme, and stickerCount keeps its default
    // when LoadedMergeData() yields nothing.
    if (std::shared_ptr<LevelDataSO> theme = ThemeDataAt(listIndex)) {
        out.id = theme->id;
        out.title = theme->displayName;
        if (const auto& merge = theme->LoadedMergeData()) {
            out.stickerCount = merge->objectCount;
        }
        out.decorated =
            Pool::Get<PlayerSecret>()->GetCollectionState(theme->id) == CollectionState::Decorated;
    }
    return out;
}

bool CatalogueThemeGallery::IsNewThemeAdded() const {
    return catalogue_ && catalogue_->IsNewThemeAdded();
}

void CatalogueThemeGallery::SetNewThemeAdded(bool added) {
    if (catalogue_) {
        catalogue_->SetIsNewThemeAdded(added);
    }
}

int CatalogueThemeGallery::ThemeIndex() const {
    return catalogue_ ? catalogue_->ThemeIndex() : 0;
}

}  // namespace kyv
