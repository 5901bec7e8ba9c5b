#pragma once

#include <memory>
#include <string>

#include "engine/content/AssetReference.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/Sprite.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/core/config/BaseSO.h"

namespace kyv {

// One theme: its addressed sticker set, its place in both play orders, its shown name and its
// pictures (addressed, loaded on demand). The theme id keys the theme's collection state, its
// box on the board and the ids of its stickers.
class LevelDataSO : public BaseSO {
  public:
    eng::AssetReference<MergeDataSO> mergeReference;
    int order = 0;
    int orderV2 = 0;
    std::string displayName;
    eng::AssetReference<eng::Sprite> whiteBg;
    eng::AssetReference<eng::Sprite> colorBg;
    eng::AssetReference<eng::Sprite> previewBg;

    // The loader that serves this theme's addressed assets. The theme does not keep it
    // alive: the loader may hold the theme record itself.
    void SetContentLoader(const std::shared_ptr<eng::ContentLoader>& loader) { content_ = loader; }
    std::shared_ptr<eng::ContentLoader> contentLoader() const { return content_.lock(); }

    // orderV2 when Game.themeOrderV2 is set, else order.
    int RealOrder() const;
    const std::shared_ptr<MergeDataSO>& LoadedMergeData() const { return loadedMergeData_; }

    // The theme's sticker set: at once when loaded, else the shared result of the one load
    // in flight, else a new load. The result is empty when the load failed; the next request
    // then starts a new load.
    eng::AsyncOperationHandle<MergeDataSO> GetMergeDataAsync();

  private:
    void OnMergeDataLoaded(const eng::AsyncOperationHandle<MergeDataSO>& load);

    std::weak_ptr<eng::ContentLoader> content_;
    eng::AsyncOperationHandle<MergeDataSO> _loadMergeDataHandle;
    eng::AsyncOperationHandle<MergeDataSO> _loadMergeDataTask;
    std::shared_ptr<MergeDataSO> loadedMergeData_;
    // Lets a load that finishes after the theme is gone notice it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace kyv
