#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/list/IListDataSource.h"
#include "game/ui/home/IThemeGallery.h"
#include "game/ui/screens/ForceInitUI.h"
#include "game/ui/tabs/BaseTabUI.h"

namespace eng {
class Button;
class RecyclingListView;
}  // namespace eng

namespace kyv {

// A gallery cell: shows one theme of the live list.
class GalleryCellUI : public BaseUIBehaviour {
  public:
    virtual void Init(int themeIndex, const GalleryTheme& theme) = 0;
};

// The home tab: the theme gallery (newest theme on top) and the Play button.
class TabHome : public SlideTabUI,
                public IForceInitAwakeUI,
                public IForceInitStartUI,
                public eng::IListDataSource {
  public:
    eng::WeakRef<eng::RecyclingListView> myScroller;
    // The cell template; `previewCellHeight` is its rectangle's height.
    eng::Prefab previewPrefab;
    float previewCellHeight = 0.0f;
    std::shared_ptr<IThemeGallery> collectionConfig;
    eng::WeakRef<eng::Button> btnPlay;

    TabHome();

    void ForceInitStart(const std::any& data) override;
    int GetNumberOfCells(eng::RecyclingListView& list) override;
    float GetCellViewSize(eng::RecyclingListView& list, int dataIndex) override;
    eng::ListCellView* GetCellView(eng::RecyclingListView& list, int dataIndex,
                                   int cellIndex) override;
    void ForceInitAwake(const std::any& data) override;

    void BeforeParentShow(const std::any& data) override;
    void AfterParentShowOneFrame() override;

    void OnBtnPlayClick();
    void RefreshUI();
    void Jump();

  protected:
    void InitAwake() override;

  private:
    float cellViewSize_ = 0.0f;
};

}  // namespace kyv
