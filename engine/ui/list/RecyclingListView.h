#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/list/IListDataSource.h"
#include "engine/ui/list/ListCellView.h"
#include "engine/ui/list/ListLayout.h"

namespace eng {

class Transform;

enum class ListScrollDirection { Vertical, Horizontal };

// A list that keeps alive only the cells that can be seen. The data source says how many
// cells there are, how long each is along the scroll axis and which cell shows an index;
// cells scrolled out of view are switched off and kept per template for reuse.
//
// The model is a viewport of `viewportSize` over the content, scrolled by a position from 0
// (the start) to ScrollSize(). Cells are placed by their local position along the axis in
// the container: a vertical list runs downwards (y = -offset), a horizontal one rightwards
// (x = offset); the other coordinate is left alone. By default the container itself moves
// by the scroll position, so that what is at the scroll position sits at the container's
// parent origin; a scroll view that moves the content itself turns that off.
class RecyclingListView : public Component {
  public:
    ListScrollDirection direction = ListScrollDirection::Vertical;
    float spacing = 0.0f;
    float paddingStart = 0.0f;
    float paddingEnd = 0.0f;
    // Cells this far before and after the viewport are kept alive too.
    float lookAheadBefore = 0.0f;
    float lookAheadAfter = 0.0f;
    // Where along its length a cell's local position points: 0 its start, 1 its end.
    float cellPivot = 0.5f;
    bool moveContainer = true;

    void SetDataSource(IListDataSource* source);
    IListDataSource* dataSource() const;
    // The parent of the cells (this object by default).
    void SetContainer(Transform* container) { container_ = container; }
    Transform& container() const;
    void SetViewportSize(float size);
    float viewportSize() const { return viewportSize_; }

    // Asks the data source for everything again and shows the cells at
    // `scrollPositionFactor` (0 the start, 1 the end) of the new scroll range.
    void ReloadData(float scrollPositionFactor = 0.0f);
    // Refreshes the cells that are shown, without asking for new ones.
    void RefreshActiveCellViews();

    float ScrollPosition() const { return scrollPosition_; }
    void SetScrollPosition(float position);
    float NormalizedScrollPosition() const;
    void SetNormalizedScrollPosition(float factor);
    float ScrollSize() const;
    float ContentSize() const { return layout_.ContentSize(); }
    int NumberOfCells() const { return layout_.count(); }
    const ListLayout& layout() const { return layout_; }

    // The scroll position that puts the point `cellOffset` (a fraction of the cell, with the
    // spacing before it when `useSpacing`) at `scrollerOffset` (a fraction of the viewport).
    float ScrollPositionForDataIndex(int dataIndex, float scrollerOffset = 0.0f,
                                     float cellOffset = 0.0f, bool useSpacing = true) const;
    // Scrolls there, at once or tweened over `tweenTime` seconds with `ease` through the
    // scene's tween manager; `jumpComplete` runs when the list arrives. A new jump (or
    // StopJump) replaces a running one, whose completion then never runs.
    Tween JumpToDataIndex(int dataIndex, float scrollerOffset = 0.0f, float cellOffset = 0.0f,
                          bool useSpacing = true, Ease ease = Ease::Linear, float tweenTime = 0.0f,
                          std::function<void()> jumpComplete = {});
    void StopJump();
    bool IsJumping() const { return jump_.IsActive(); }

    // A cell of the template, recycled if one waits, else built under the container. It is
    // switched on; the data source fills it and hands it back from its GetCellView.
    ListCellView& GetCellView(const Prefab& cellTemplate);
    // The shown cell of a data index, or nullptr.
    ListCellView* GetCellViewAtDataIndex(int dataIndex) const;
    // The shown cells in data order.
    std::vector<ListCellView*> ActiveCellViews() const;
    int ActiveCellCount() const { return static_cast<int>(activeCells_.size()); }
    int RecycledCellCount() const;
    // The data indices kept alive now.
    ListLayout::Range ActiveRange() const { return activeRange_; }

    std::function<void(RecyclingListView&, float position)> onScrolled;
    std::function<void(ListCellView&)> cellViewWillRecycle;

  protected:
    void OnDestroy() override;

  private:
    void RefreshVisible();
    void Recycle(ListCellView& cell);
    void RecycleAll();
    void PlaceContainer();
    void PlaceCell(ListCellView& cell) const;
    bool SourceAlive() const;

    IListDataSource* source_ = nullptr;
    // Set when the data source is a scene object, so that its destruction is noticed.
    const Object* sourceObject_ = nullptr;
    std::weak_ptr<void> sourceLife_;
    Transform* container_ = nullptr;
    float viewportSize_ = 0.0f;
    float scrollPosition_ = 0.0f;
    ListLayout layout_;
    ListLayout::Range activeRange_;
    std::map<int, WeakRef<ListCellView>> activeCells_;
    std::map<std::string, std::vector<WeakRef<ListCellView>>> recycled_;
    Tween jump_;
    bool refreshing_ = false;
};

}  // namespace eng
