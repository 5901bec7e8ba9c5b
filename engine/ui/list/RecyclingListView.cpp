/*
 * Shows a long list through a few reused cells. A reload measures the data source's cells into the
 * layout; after that a change of scroll position or viewport size moves the container and then
 * runs RefreshVisible, which parks the cells that left the range and asks the source for those
 * that entered. The source can take them from GetCellView, which hands out a parked cell before
 * building one. Cells are held by weak references, so destroyed ones are skipped when the
 * references are read.
 */
#include "engine/ui/list/RecyclingListView.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace eng {

void RecyclingListView::SetDataSource(IListDataSource* source) {
    source_ = source;
    // The cast succeeds for a source that is also a scene object; then its life token lets
    // SourceAlive notice the destruction. Another kind of source must outlive its use here or be
    // replaced first.
    sourceObject_ = dynamic_cast<const Object*>(source);
    sourceLife_ = sourceObject_ != nullptr ? sourceObject_->LifeToken() : std::weak_ptr<void>();
}

bool RecyclingListView::SourceAlive() const {
    if (source_ == nullptr) {
        return false;
    }
    if (sourceObject_ == nullptr) {
        return true;
    }
    // The token is tested first, because sourceObject_ may be dereferenced only while the object
    // still exists.
    return !sourceLife_.expired() && !sourceObject_->IsDestroyed();
}

IListDataSource* RecyclingListView::dataSource() const {
    return SourceAlive() ? source_ : nullptr;
}

Transform& RecyclingListView::container() const {
    return container_ != nullptr ? *container_ : transform();
}

void RecyclingListView::SetViewportSize(float size) {
    viewportSize_ = std::max(0.0f, size);
    // A larger viewport shortens the scroll range, so the old position may lie past the new end.
    // onScrolled is not called for this correction.
    scrollPosition_ = std::clamp(scrollPosition_, 0.0f, ScrollSize());
    PlaceContainer();
    RefreshVisible();
}

float RecyclingListView::ScrollSize() const {
    return std::max(0.0f, layout_.ContentSize() - viewportSize_);
}

float RecyclingListView::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    return size > 0.0f ? scrollPosition_ / size : 0.0f;
}

void RecyclingListView::SetNormalizedScrollPosition(float factor) {
    SetScrollPosition(Clamp01(factor) * ScrollSize());
}

void RecyclingListView::SetScrollPosition(float position) {
    position = std::clamp(position, 0.0f, ScrollSize());
    // The comparison comes after the clamp, so pushing further against an end changes nothing and
    // raises no onScrolled.
    if (position == scrollPosition_) {
        return;
    }
    scrollPosition_ = position;
    PlaceContainer();
    RefreshVisible();
    if (onScrolled) {
        onScrolled(*this, scrollPosition_);
    }
}

void RecyclingListView::ReloadData(float scrollPositionFactor) {
    // RefreshVisible keeps a shown cell whose index is still in range, so without this step old
    // cells would stay with outdated data and places.
    RecycleAll();
    std::vector<float> sizes;
    if (IListDataSource* source = dataSource()) {
        int count = source->GetNumberOfCells(*this);
        if (count < 0) {
            Log::ErrorF("Recycling list {}: negative cell count {}", gameObject().name(), count);
            count = 0;
        }
        sizes.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            sizes.push_back(source->GetCellViewSize(*this, i));
        }
    }
    layout_.Rebuild(sizes, spacing, paddingStart, paddingEnd);
    scrollPosition_ = Clamp01(scrollPositionFactor) * ScrollSize();
    PlaceContainer();
    RefreshVisible();
}

void RecyclingListView::RefreshActiveCellViews() {
    for (ListCellView* cell : ActiveCellViews()) {
        cell->RefreshCellView();
    }
}

float RecyclingListView::ScrollPositionForDataIndex(int dataIndex, float scrollerOffset,
                                                    float cellOffset, bool useSpacing) const {
    if (layout_.count() == 0) {
        return 0.0f;
    }
    dataIndex = std::clamp(dataIndex, 0, layout_.count() - 1);
    float start = layout_.CellStart(dataIndex);
    float length = layout_.CellSize(dataIndex);
    // The first cell has no spacing before it. With cells of 100, spacing 10, no padding and a
    // viewport of 300, centring index 2 (both offsets 0.5) gives 210 + 55 - 150 = 115.
    if (useSpacing && dataIndex > 0) {
        start -= layout_.spacing();
        length += layout_.spacing();
    }
    const float position = start + length * cellOffset - viewportSize_ * scrollerOffset;
    return std::clamp(position, 0.0f, ScrollSize());
}

Tween RecyclingListView::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                         bool useSpacing, Ease ease, float tweenTime,
                                         std::function<void()> jumpComplete) {
    StopJump();
    // A wrong index is reported but still used: ScrollPositionForDataIndex moves it to the nearest
    // cell.
    if (layout_.count() > 0 && (dataIndex < 0 || dataIndex >= layout_.count())) {
        Log::WarningF("Recycling list {}: jump to data index {} of {} cells", gameObject().name(),
                      dataIndex, layout_.count());
    }
    const float target =
        ScrollPositionForDataIndex(dataIndex, scrollerOffset, cellOffset, useSpacing);
    if (tweenTime <= 0.0f) {
        SetScrollPosition(target);
        if (jumpComplete) {
            jumpComplete();
        }
        return {};
    }
    // The target is fixed here, so a reload during the tween does not change where it heads. Going
    // through SetScrollPosition clamps the steps and raises onScrolled as a drag would.
    jump_ = TweenManager::Of(scene())
                .To([this] { return scrollPosition_; },
                    [this](float position) { SetScrollPosition(position); }, target, tweenTime)
                .SetEase(ease)
                .SetTarget(static_cast<const Object*>(this))
                .OnComplete(std::move(jumpComplete));
    return jump_;
}

void RecyclingListView::StopJump() {
    jump_.Kill();
    jump_ = Tween{};
}

ListCellView& RecyclingListView::GetCellView(const Prefab& cellTemplate) {
    // Parked cells are keyed by template name, the same name Recycle reads from cellIdentifier, so
    // templates sharing a name would share cells.
    auto& waiting = recycled_[cellTemplate.name()];
    while (!waiting.empty()) {
        WeakRef<ListCellView> ref = waiting.back();
        waiting.pop_back();
        if (ListCellView* cell = ref.Get()) {
            cell->gameObject().SetActive(true);
            return *cell;
        }
    }
    GameObject& built = Instantiate(scene(), cellTemplate, &container());
    built.SetActive(true);
    ListCellView& cell = built.GetOrAddComponent<ListCellView>();
    cell.cellIdentifier = cellTemplate.name();
    return cell;
}

ListCellView* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const {
    auto it = activeCells_.find(dataIndex);
    return it == activeCells_.end() ? nullptr : it->second.Get();
}

std::vector<ListCellView*> RecyclingListView::ActiveCellViews() const {
    std::vector<ListCellView*> out;
    out.reserve(activeCells_.size());
    for (const auto& [index, ref] : activeCells_) {
        if (ListCellView* cell = ref.Get()) {
            out.push_back(cell);
        }
    }
    return out;
}

int RecyclingListView::RecycledCellCount() const {
    int count = 0;
    for (const auto& [id, cells] : recycled_) {
        for (const auto& ref : cells) {
            count += ref.Get() != nullptr ? 1 : 0;
        }
    }
    return count;
}

void RecyclingListView::Recycle(ListCellView& cell) {
    // Both callbacks run before the indices are cleared, so they can still read which data the
    // cell was showing.
    if (cellViewWillRecycle) {
        cellViewWillRecycle(cell);
    }
    cell.VisibilityChanged(false);
    cell.active = false;
    cell.dataIndex = -1;
    cell.cellIndex = -1;
    cell.gameObject().SetActive(false);
    recycled_[cell.cellIdentifier].emplace_back(&cell);
}

void RecyclingListView::RecycleAll() {
    // The map is moved out first, so a callback from Recycle that leads to changes in activeCells_
    // cannot disturb this loop.
    auto cells = std::move(activeCells_);
    activeCells_.clear();
    for (auto& [index, ref] : cells) {
        if (ListCellView* cell = ref.Get()) {
            Recycle(*cell);
        }
    }
    activeRange_ = {};
}

void RecyclingListView::PlaceContainer() {
    if (!moveContainer) {
        return;
    }
    Transform& c = container();
    if (&c == &transform()) {
        return;  // cells sit on the list's own object: nothing separate to move
    }
    Vec3 p = c.localPosition();
    if (direction == ListScrollDirection::Vertical) {
        p.y = scrollPosition_;
    } else {
        p.x = -scrollPosition_;
    }
    c.SetLocalPosition(p);
}

void RecyclingListView::PlaceCell(ListCellView& cell) const {
    const int i = cell.dataIndex;
    // dataIndex must be set before this call. A start of 110, a size of 100 and a pivot of 0.5
    // give 160, so y is -160 in a vertical list.
    const float along = layout_.CellStart(i) + layout_.CellSize(i) * cellPivot;
    Transform& t = cell.transform();
    Vec3 p = t.localPosition();
    if (direction == ListScrollDirection::Vertical) {
        p.y = -along;
    } else {
        p.x = along;
    }
    t.SetLocalPosition(p);
}

void RecyclingListView::RefreshVisible() {
    // A data source that scrolls the list while handing out a cell must not re-enter.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    IListDataSource* source = dataSource();
    // Without a source the range is empty, which recycles the shown cells. Otherwise position 200,
    // viewport 300 and look-aheads of 50 ask for cells touching 150 to 550.
    const ListLayout::Range range =
        source == nullptr ? ListLayout::Range{}
                          : layout_.Overlapping(scrollPosition_ - lookAheadBefore,
                                                scrollPosition_ + viewportSize_ + lookAheadAfter);
    // Recycle first, so the cells leaving can serve the ones arriving.
    for (auto it = activeCells_.begin(); it != activeCells_.end();) {
        ListCellView* cell = it->second.Get();
        // A destroyed cell loses its entry too, so the loop below requests a replacement if its
        // index is in range.
        if (cell == nullptr || !range.Contains(it->first)) {
            it = activeCells_.erase(it);
            if (cell != nullptr) {
                Recycle(*cell);
            }
        } else {
            ++it;
        }
    }
    for (int i = range.first; i <= range.last && source != nullptr; ++i) {
        if (activeCells_.count(i) != 0) {
            continue;
        }
        ListCellView* cell = source->GetCellView(*this, i, i);
        if (cell == nullptr) {
            Log::ErrorF("Recycling list {}: no cell for data index {}", gameObject().name(), i);
            continue;
        }
        // Accepting a cell that is already shown would file it under two indices and move it away
        // from the first.
        if (cell->active) {
            Log::ErrorF("Recycling list {}: the cell for data index {} already shows index {}",
                        gameObject().name(), i, cell->dataIndex);
            continue;
        }
        cell->dataIndex = i;
        cell->cellIndex = i;
        cell->active = true;
        cell->gameObject().SetActive(true);
        PlaceCell(*cell);
        activeCells_[i] = WeakRef<ListCellView>(cell);
        cell->VisibilityChanged(true);
        source = dataSource();  // the data source may have gone while making the cell
    }
    activeRange_ = range;
    refreshing_ = false;
}

void RecyclingListView::OnDestroy() {
    // The tween's functions hold a pointer to this list, so it must not run on after the list is
    // gone.
    StopJump();
}

}  // namespace eng
