/*
 * Shows one theme in a list cell and opens its preview on a tap. Init stores the theme and starts
 * Redraw, a coroutine that sets name and lock, then loads the picture and shows it once ready; the
 * list can ask for the same redraw through onRefresh. A tap passes the theme to the preview tab
 * and then raises the event that brings the tab up. picture_ is kept together with pictureOwner_,
 * the theme it was loaded from, because _data may change before the picture is released.
 */
#include "game/sticker/gallery/StickerPreviewUI.h"

#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/list/ListCellView.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/sticker/gallery/CatalogueThemeGallery.h"
#include "game/sticker/gallery/TabStickerPreview.h"
#include "game/sticker/gallery/ThemePicture.h"
#include "game/ui/home/ScreenHome.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/tabs/BaseTabController.h"
#include "game/ui/tabs/TabTypes.h"

namespace kyv {

void StickerPreviewUI::InitAwake() {
    GalleryCellUI::InitAwake();
    SetBtnListener(btnPreview.Get(), [this] { OnBtnPreview(); });
    if (auto* cell = gameObject().GetComponent<eng::ListCellView>()) {
        // The callback is stored in another component, so it holds this view weakly and does
        // nothing once the view is gone.
        cell->onRefresh = [self = eng::WeakRef<StickerPreviewUI>(this)] {
            if (StickerPreviewUI* view = self.Get()) {
                view->RefreshUI();
            }
        };
    }
}

void StickerPreviewUI::OnDestroy() {
    ReleaseThemePicture(pictureOwner_.get(), picture_);
    GalleryCellUI::OnDestroy();
}

void StickerPreviewUI::Init(int themeIndex, const GalleryTheme& /*theme*/) {
    // The summary passed in is ignored; the full record is looked up by index, since the picture
    // is loaded from it.
    Init(themeIndex, gallery ? gallery->ThemeDataAt(themeIndex) : nullptr);
}

void StickerPreviewUI::Init(int themeIndex, std::shared_ptr<LevelDataSO> data) {
    _themeIndex = themeIndex;
    _data = std::move(data);
    _name = _data ? _data->displayName : std::string();
    RefreshUI();
}

bool StickerPreviewUI::IsCompleted() const {
    return _data &&
           Pool::Get<PlayerSecret>()->GetCollectionState(_data->id) == CollectionState::Decorated;
}

bool StickerPreviewUI::IsUnlocked() const {
    const int highest = Pool::Get<PlayerSecret>()->highestCollectionIndex;
    const bool boardFull = gallery && gallery->IsBoardFull();
    // With a highest index of 3, themes 0 to 3 are open. On a full board theme 3 is locked as
    // well, leaving 0 to 2.
    return boardFull ? _themeIndex < highest : _themeIndex <= highest;
}

void StickerPreviewUI::RefreshUI() {
    // A hidden cell starts no redraw; a later Init or onRefresh has to bring it up to date.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    StartCoroutine(Redraw());
}

eng::Task<void> StickerPreviewUI::Redraw() {
    if (!_data) {
        co_return;
    }
    // The local copy keeps the theme alive across the waits and shows afterwards whether the cell
    // still has the same one.
    std::shared_ptr<LevelDataSO> data = _data;
    if (eng::Text* name = txtName.Get()) {
        name->SetText(_name);
    }
    if (eng::GameObject* lock = groupLocked.Get()) {
        lock->SetActive(!IsUnlocked());
    }
    // The old picture must go before picture_ is overwritten, as the handle is needed to release
    // it.
    ReleaseThemePicture(pictureOwner_.get(), picture_);
    picture_ = LoadThemePicture(*data, IsCompleted());
    pictureOwner_ = data;
    while (picture_.IsValid() && !picture_.IsDone()) {
        co_await eng::NextFrame();
    }
    if (data != _data) {
        co_return;  // the cell was given another theme meanwhile
    }
    eng::Image* image = imgSticker.Get();
    if (image == nullptr) {
        co_return;
    }
    // The picture takes its own proportions inside the cell's frame from the next frame on.
    image->SetPreserveAspect(false);
    // An invalid handle clears the image, so the previous theme's picture doesn't stay under the
    // new name.
    image->SetSprite(picture_.IsValid() ? picture_.Result() : nullptr);
    if (eng::RectTransform* rect = image->rectTransform()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    co_await eng::NextFrame();
    // Fetched again because the image may have been destroyed during the wait.
    if (eng::Image* shown = imgSticker.Get()) {
        shown->SetPreserveAspect(true);
    }
}

TabStickerPreview* StickerPreviewUI::PreviewTab() const {
    UIModule* ui = UI();
    ScreenHome* home = ui != nullptr ? ui->GetScreen<ScreenHome>() : nullptr;
    HomeTabController* tabs = home != nullptr ? home->homeTabController.Get() : nullptr;
    return tabs != nullptr ? tabs->GetTabStickerPreview() : nullptr;
}

void StickerPreviewUI::OnBtnPreview() {
    StartCoroutine(OpenPreview(), true);
}

eng::Task<void> StickerPreviewUI::OpenPreview() {
    if (TabStickerPreview* tab = PreviewTab()) {
        // Must precede the tab event: BeforeShow picks the current theme by itself when the tab
        // holds no data yet.
        tab->SetData(_data, _name);
    }
    co_await eng::NextFrame();
    EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_HOME_TAB,
                                EventList::UI::ShowScreenTabData(1));
}

}  // namespace kyv
