/*
 * Feeds the theme gallery to a recycling list and starts a new game from the Play button. The list
 * pulls its count, cell height and cells from this tab, which reads them from the shared
 * catalogue. The catalogue's new-theme flag drives each show: RefreshUI reads it before the show
 * to choose a full reload, then one frame after the show the tab scrolls and clears it.
 */
#include "game/ui/home/TabHome.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/list/ListCellView.h"
#include "engine/ui/list/RecyclingListView.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"

namespace kyv {

TabHome::TabHome() {
    slideDuration = 0.25f;
    slideEase = eng::Ease::OutQuad;
}

void TabHome::InitAwake() {
    SlideTabUI::InitAwake();
    SetBtnListener(btnPlay.Get(), [this] { OnBtnPlayClick(); });
    // Copied once here, so a later change of previewCellHeight doesn't reach the list.
    cellViewSize_ = previewCellHeight;
}

void TabHome::ForceInitAwake(const std::any& /*data*/) {
    if (eng::RecyclingListView* list = myScroller.Get()) {
        list->SetDataSource(this);
    }
}

void TabHome::ForceInitStart(const std::any& /*data*/) {}

void TabHome::OnBtnPlayClick() {
    EventDispatcher::RaiseEvent(this, EventList::GamePlay::NEW_GAME);
}

void TabHome::BeforeParentShow(const std::any& /*data*/) {
    RefreshUI();
}

void TabHome::AfterParentShowOneFrame() {
    // The flag must last until this step: clearing it in RefreshUI would lose the scroll, and
    // leaving it set would reload and scroll again on the next show.
    if (collectionConfig && collectionConfig->IsNewThemeAdded()) {
        Jump();
        collectionConfig->SetNewThemeAdded(false);
    }
}

void TabHome::RefreshUI() {
    eng::RecyclingListView* list = myScroller.Get();
    if (list == nullptr) {
        return;
    }
    if (collectionConfig && collectionConfig->IsNewThemeAdded()) {
        list->ReloadData(0.0f);
    } else {
        // With the theme list unchanged, refreshing the active cells is enough to update details
        // such as the done mark.
        list->RefreshActiveCellViews();
    }
}

void TabHome::Jump() {
    eng::RecyclingListView* list = myScroller.Get();
    if (list == nullptr || !collectionConfig) {
        return;
    }
    list->JumpToDataIndex(collectionConfig->ThemeIndex(), 0.0f, 0.2f, true, eng::Ease::OutQuad,
                          0.5f);
}

int TabHome::GetNumberOfCells(eng::RecyclingListView& /*list*/) {
    return collectionConfig ? collectionConfig->ThemeCount() : 0;
}

float TabHome::GetCellViewSize(eng::RecyclingListView& /*list*/, int /*dataIndex*/) {
    return cellViewSize_;
}

eng::ListCellView* TabHome::GetCellView(eng::RecyclingListView& list, int dataIndex,
                                        int /*cellIndex*/) {
    eng::ListCellView& cell = list.GetCellView(previewPrefab);
    const int count = collectionConfig ? collectionConfig->ThemeCount() : 0;
    // Flips the order so the newest theme is on top: with 5 themes, data index 0 gives theme 4 and
    // data index 4 gives theme 0. Without a catalogue the count is 0 and the result negative, so
    // the check below also guards the catalogue access.
    const int themeIndex = count - 1 - dataIndex;
    if (auto* view = cell.gameObject().GetComponent<GalleryCellUI>();
        view != nullptr && themeIndex >= 0) {
        view->Init(themeIndex, collectionConfig->ThemeAt(themeIndex));
    }
    return &cell;
}

}  // namespace kyv
