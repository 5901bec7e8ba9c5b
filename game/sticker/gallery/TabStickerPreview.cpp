/*
 * Shows one theme's picture in a panel that fits its proportions. SetData stores the theme and
 * starts ShowPicture, which loads the sprite and passes it to SetRatioFitter; that sizes the
 * picture and, two frames later, has LayOut fit the panel around it. The theme comes from a tapped
 * gallery cell, or from BeforeShow when the tab opens without one. laidOut_ is false from the
 * start of a new picture until LayOut has run.
 */
#include "game/sticker/gallery/TabStickerPreview.h"

#include <algorithm>

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/sticker/gallery/CatalogueThemeGallery.h"
#include "game/sticker/gallery/ThemePicture.h"
#include "game/ui/tabs/BaseTabController.h"
#include "game/ui/tabs/TabTypes.h"

namespace kyv {
namespace {

// Tabs are switched by event, so this page needs no pointer to the controller that owns the tab
// list. The callers pass 0 for the theme list and 2 for the shop.
void RaiseHomeTab(const void* sender, int index) {
    EventDispatcher::RaiseEvent(sender, EventList::UI::SHOW_SCREEN_HOME_TAB,
                                EventList::UI::ShowScreenTabData(index));
}

}  // namespace

TabStickerPreview::TabStickerPreview() {
    slideDuration = 0.25f;
    slideEase = eng::Ease::OutQuad;
}

void TabStickerPreview::InitAwake() {
    SlideTabUI::InitAwake();
    SetBtnListener(btnHome.Get(), [this] { OnClickBtnHome(); });
    SetBtnListener(btnShop.Get(), [this] { OnClickBtnShop(); });
}

void TabStickerPreview::OnDestroy() {
    // Released against the theme it was loaded from, which may no longer be _data.
    ReleaseThemePicture(pictureOwner_.get(), picture_);
    SlideTabUI::OnDestroy();
}

void TabStickerPreview::OnClickBtnHome() {
    RaiseHomeTab(this, 0);
}

void TabStickerPreview::OnClickBtnShop() {
    RaiseHomeTab(this, 2);
}

void TabStickerPreview::BeforeShow(const std::any& data) {
    SlideTabUI::BeforeShow(data);
    // A theme that was already set stays on show. The count check also guarantees a valid range
    // for the clamp below.
    if (_data || !gallery || gallery->ThemeCount() == 0) {
        return;
    }
    // The gallery counts the current theme from the end of the catalogue.
    const int count = gallery->ThemeCount();
    // With 10 themes, index 0 gives entry 9 and index 2 gives entry 7; index 12 would give -3 and
    // is clamped to 0.
    const int themeIndex = std::clamp(count - 1 - gallery->ThemeIndex(), 0, count - 1);
    if (std::shared_ptr<LevelDataSO> theme = gallery->ThemeDataAt(themeIndex)) {
        SetData(theme, theme->displayName);
    }
}

TabStickerPreview* HomeTabController::GetTabStickerPreview() const {
    // Gives nullptr when the slot is empty or holds another kind of tab.
    return dynamic_cast<TabStickerPreview*>(GetTab(HomeTabs::StickerPreview));
}

bool TabStickerPreview::IsCompleted() const {
    return _data &&
           Pool::Get<PlayerSecret>()->GetCollectionState(_data->id) == CollectionState::Decorated;
}

void TabStickerPreview::SetData(std::shared_ptr<LevelDataSO> data, const std::string& name) {
    // Null is ignored, so the theme shown before stays.
    if (!data) {
        return;
    }
    _data = std::move(data);
    // IsCompleted reads _data, so the new theme has to be stored first.
    SetupReview(IsCompleted(), name);
}

void TabStickerPreview::SetupReview(bool hasSticked, const std::string& nameSticker) {
    if (eng::Text* name = txtStickerName.Get()) {
        name->SetText(nameSticker);
    }
    laidOut_ = false;
    StartCoroutine(ShowPicture(hasSticked), true);
}

eng::Task<void> TabStickerPreview::ShowPicture(bool hasSticked) {
    // Needs _data to be set, which SetData ensures before it calls SetupReview.
    std::shared_ptr<LevelDataSO> data = _data;
    ReleaseThemePicture(pictureOwner_.get(), picture_);
    picture_ = LoadThemePicture(*data, hasSticked);
    pictureOwner_ = data;
    while (picture_.IsValid() && !picture_.IsDone()) {
        co_await eng::NextFrame();
    }
    // Another theme was set during the load, so this run stops before it can put an outdated
    // picture on show.
    if (data != _data) {
        co_return;
    }
    std::shared_ptr<eng::Sprite> sprite = picture_.IsValid() ? picture_.Result() : nullptr;
    if (eng::Image* image = imgSticker.Get()) {
        image->SetSprite(sprite);
    }
    co_await SetRatioFitter(sprite);
}

eng::Task<void> TabStickerPreview::SetRatioFitter(std::shared_ptr<eng::Sprite> sprite) {
    eng::RectTransform* fitter = aspectRatioFitter.Get();
    // The height test keeps the division valid. Without a usable sprite the picture keeps its last
    // height, and the panel is still laid out around that.
    if (fitter != nullptr && sprite && sprite->rect().height > 0.0f) {
        // Width controls height: the picture keeps its proportions across the panel.
        const float aspect = sprite->rect().width / sprite->rect().height;
        const float width = fitter->rect().width;
        // A 1200 x 900 sprite has an aspect of 1.33, so at a width of 860 it becomes 645 high.
        fitter->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, width / aspect);
    }
    // The height is read only after two frames, and the reference is fetched again because the
    // object may be gone by then.
    co_await eng::WaitFrames(2);
    if (eng::RectTransform* fitted = aspectRatioFitter.Get()) {
        LayOut(fitted->rect().height);
    }
}

// For a height of 645 and the mask's width of 860, the mask becomes 860 x 645, the border 862 x
// 657 and the panel 900 x 957, with the banner at 112.
void TabStickerPreview::LayOut(float height) {
    eng::RectTransform* nameRect = nameBanner.Get();
    // Without a banner the name text itself is moved.
    if (nameRect == nullptr && txtStickerName.Get() != nullptr) {
        nameRect = txtStickerName.Get()->rectTransform();
    }
    if (nameRect != nullptr) {
        nameRect->SetAnchoredPosition(
            {nameRect->anchoredPosition().x, height < 550.0f ? 90.0f : 112.0f});
    }
    if (eng::RectTransform* panel = popup.Get()) {
        panel->SetAnchoredPosition({panel->anchoredPosition().x, -900.0f});
    }
    float width = 0.0f;
    if (eng::RectTransform* area = mask.Get()) {
        // The mask keeps its width and passes it on to the border, so it has to be handled first.
        width = area->sizeDelta().x;
        area->SetSizeDelta({width, height});
    }
    if (eng::RectTransform* frame = border.Get()) {
        frame->SetSizeDelta({width + 2.0f, height + 12.0f});
    }
    if (eng::RectTransform* panel = popup.Get()) {
        panel->SetSizeDelta({900.0f, height + 12.0f + 300.0f});
    }
    laidOut_ = true;
}

}  // namespace kyv
