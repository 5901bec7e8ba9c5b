/*
 * Fetches a theme's picture through the theme's own content loader and hands it back to that
 * loader, so a handle must be released with the theme it was loaded from.
 */
#include "game/sticker/gallery/ThemePicture.h"

#include "engine/content/ContentLoader.h"
#include "engine/render/Sprite.h"
#include "game/board/catalogue/LevelDataSO.h"

namespace kyv {

eng::AsyncOperationHandle<eng::Sprite> LoadThemePicture(const LevelDataSO& theme, bool colour) {
    const eng::AssetReference<eng::Sprite>& picture = colour ? theme.colorBg : theme.previewBg;
    std::shared_ptr<eng::ContentLoader> loader = theme.contentLoader();
    if (!loader || !picture.RuntimeKeyIsValid()) {
        return {};
    }
    return picture.LoadAssetAsync(*loader);
}

void ReleaseThemePicture(const LevelDataSO* theme, eng::AsyncOperationHandle<eng::Sprite>& load) {
    if (theme != nullptr && load.IsValid()) {
        if (std::shared_ptr<eng::ContentLoader> loader = theme->contentLoader()) {
            loader->Release(load);
        }
    }
    // Cleared on every path, even without a theme or loader, so the caller is not left holding a
    // stale handle.
    load = {};
}

}  // namespace kyv
