#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/scene/Object.h"
#include "game/ui/home/TabHome.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace kyv {

class CatalogueThemeGallery;
class LevelDataSO;
class TabStickerPreview;

// One cell of the home theme list: the theme's name, its picture (in colour once decorated)
// and a lock over themes beyond the player's progress. A tap opens the theme's preview.
class StickerPreviewUI : public GalleryCellUI {
  public:
    eng::WeakRef<eng::Button> btnPreview;
    eng::WeakRef<eng::Text> txtName;
    eng::WeakRef<eng::Image> imgSticker;
    eng::WeakRef<eng::GameObject> groupLocked;
    std::shared_ptr<CatalogueThemeGallery> gallery;

    void Init(int themeIndex, const GalleryTheme& theme) override;
    void Init(int themeIndex, std::shared_ptr<LevelDataSO> data);
    void RefreshUI();
    void OnBtnPreview();

    bool IsCompleted() const;
    bool IsUnlocked() const;
    int ThemeIndex() const { return _themeIndex; }
    const std::shared_ptr<LevelDataSO>& Data() const { return _data; }

  protected:
    void InitAwake() override;
    void OnDestroy() override;

  private:
    eng::Task<void> Redraw();
    eng::Task<void> OpenPreview();
    TabStickerPreview* PreviewTab() const;

    std::string _name;
    int _themeIndex = -1;
    std::shared_ptr<LevelDataSO> _data;
    eng::AsyncOperationHandle<eng::Sprite> picture_;
    std::shared_ptr<LevelDataSO> pictureOwner_;
};

}  // namespace kyv
