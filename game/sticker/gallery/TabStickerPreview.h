#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/content/AsyncOperationHandle.h"
#include "engine/scene/Object.h"
#include "game/ui/tabs/BaseTabUI.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace eng

namespace kyv {

class CatalogueThemeGallery;
class LevelDataSO;

// The home screen's second tab: one theme's picture large under its name, with buttons back
// to the theme list and to the shop.
class TabStickerPreview : public SlideTabUI {
  public:
    static constexpr const char* kTypeName = "_KYV.TabStickerPreview";

    eng::WeakRef<eng::Button> btnHome;
    eng::WeakRef<eng::Button> btnShop;
    eng::WeakRef<eng::Image> imgSticker;
    eng::WeakRef<eng::Text> txtStickerName;
    // The banner the name is written on; the layout moves it, with the name inside, rather
    // than the name alone (which would leave the banner empty). Without one, the label moves.
    eng::WeakRef<eng::RectTransform> nameBanner;
    // The picture's rectangle, whose height follows its width by the picture's proportions.
    eng::WeakRef<eng::RectTransform> aspectRatioFitter;
    eng::WeakRef<eng::RectTransform> mask;
    eng::WeakRef<eng::RectTransform> border;
    eng::WeakRef<eng::RectTransform> popup;
    // The live theme list: opened from the tab bar before any card was tapped, the tab shows
    // the theme the player is working on rather than an empty frame.
    std::shared_ptr<CatalogueThemeGallery> gallery;

    TabStickerPreview();

    void SetData(std::shared_ptr<LevelDataSO> data, const std::string& name);
    void OnClickBtnHome();
    void OnClickBtnShop();
    bool IsCompleted() const;
    const std::shared_ptr<LevelDataSO>& Data() const { return _data; }
    bool IsLaidOut() const { return laidOut_; }

    // Places the name, the mask, the frame and the panel around a picture `height` high.
    void LayOut(float height);

  protected:
    void BeforeShow(const std::any& data) override;
    void InitAwake() override;
    void OnDestroy() override;

  private:
    void SetupReview(bool hasSticked, const std::string& nameSticker);
    eng::Task<void> ShowPicture(bool hasSticked);
    eng::Task<void> SetRatioFitter(std::shared_ptr<eng::Sprite> sprite);

    std::shared_ptr<LevelDataSO> _data;
    eng::AsyncOperationHandle<eng::Sprite> picture_;
    std::shared_ptr<LevelDataSO> pictureOwner_;
    bool laidOut_ = false;
};

}  // namespace kyv
