/*
 * Measures and places the children of row, column and grid groups, and fits an object to the size
 * its content asks for. The horizontal input step gathers the children that take part, and the
 * later steps of the pass reuse that list, so it has to run first. Each input step stores the
 * group's totals for one axis; in rows and columns the matching set step compares them with the
 * group's actual size to share out the space. Positions are measured from the top-left corner and
 * written through SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// The lower bound is tested first and wins when the bounds cross: 50 between 80 and 60 gives 80.
// std::clamp is undefined for such bounds, and they do occur when a child's minimum exceeds the
// group's size.
float ClampUnity(float value, float lo, float hi) {
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

}  // namespace

void LayoutGroup::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

void LayoutGroup::OnEnable() {
    SetLayoutDirty();
}

void LayoutGroup::OnDisable() {
    SetLayoutDirty();
}

void ContentSizeFitter::SetLayoutDirty() {
    if (auto* rt = RectTransform::Of(&transform())) {
        LayoutRebuilder::MarkLayoutForRebuild(*rt);
    }
}

void ContentSizeFitter::OnEnable() {
    SetLayoutDirty();
}

void ContentSizeFitter::OnDisable() {
    SetLayoutDirty();
}

// Null when the transform is not a RectTransform, so callers check before use.
RectTransform* LayoutGroup::rectTransform() const {
    return RectTransform::Of(&transform());
}

// Rebuilds the child list that the other steps of the pass read. Children left out here add
// nothing to the totals and keep the position they have.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (Transform* child : transform().children()) {
        auto* rt = RectTransform::Of(child);
        if (rt == nullptr || !rt->gameObject().activeInHierarchy() ||
            LayoutUtility::IsIgnored(*rt)) {
            continue;
        }
        children_.push_back(rt);
    }
}

// Minimum and preferred size include the padding, so they compare directly with the group's full
// size.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

// Reads the alignment value as a cell of a table with three columns, giving 0, 0.5 or 1 per axis.
// Value 5 is column 2 and row 1, so 1.0 horizontally and 0.5 vertically. The row relies on integer
// division taking place before the multiplication.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Takes the content size without padding and returns where the content begins, padding included.
// With size 200, padding 10 on each side, content 100 and alignment 0.5, the surplus is 80 and the
// start is 50. Content that is too large makes the surplus negative, so centred or far-aligned
// content begins before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? rt->rect().size()[axis] : 0.0f;
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves the child and passes its present size back in, so that the size stays as it is.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
    SetChildAlongAxis(child, axis, pos, child.rect().size()[axis], scaleFactor);
}

// `pos` is the distance from the parent's left or top edge to the near edge of the child, growing
// right or down.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                    float scaleFactor) {
    // Anchor to the top-left corner, keeping the current size of the other axis.
    Vec2 current = child.rect().size();
    // With both anchors on one point, sizeDelta is the size itself, so the other axis has to be
    // filled with its current size.
    Vec2 sizeDelta = current;
    sizeDelta[axis] = size;
    Vec2 anchored = child.anchoredPosition();
    Vec2 pivot = child.pivot();
    // A child already anchored to the top-left skips this, as its anchored position is relative to
    // that corner.
    if (!(child.anchorMin() == Vec2{0, 1}) || !(child.anchorMax() == Vec2{0, 1})) {
        // The other axis keeps its place: re-express it against the new anchor.
        int other = 1 - axis;
        RectTransform* parent = child.parentRect();
        if (parent != nullptr) {
            Rect pr = parent->rect();
            Vec3 local = child.localPosition();
            // The parent's left edge, or its top edge since y grows upwards. With the left edge at
            // -100 and the child at local x -30, the new anchored x is 70.
            float edge = other == 0 ? pr.x : pr.y + pr.height;
            anchored[other] = local[other] - edge;
        }
        child.SetAnchors({0, 1}, {0, 1});
    }
    // Goes from the near edge to the pivot. With pos 10, size 40, pivot 0.5 and scale 1, x is 30
    // and y is -30. The vertical pivot counts from the bottom, hence 1 - pivot, and down is
    // negative.
    anchored[axis] = axis == 0 ? pos + size * pivot[axis] * scaleFactor
                               : -pos - size * (1.0f - pivot[axis]) * scaleFactor;
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

// A child whose size is not controlled offers its current size as both minimum and preferred.
// Forced expansion still applies to it: its cell grows while the child keeps its size and is
// aligned inside.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    if (!control_[axis]) {
        min = child.rect().size()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand_[axis]) {
        flexible = std::max(flexible, 1.0f);
    }
}

// Along the group's direction the children add up; across it the largest one decides. Children of
// 50 and 30 with spacing 10 and total padding 20 make 110 along the direction, and 70 across it.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMinSize = combinedPadding;
    float totalPreferredSize = combinedPadding;
    float totalFlexibleSize = 0.0f;
    // True for the width of a vertical group and the height of a horizontal one.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (useScale_[axis]) {
            float s = child->localScale()[axis];
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMinSize = std::max(min + combinedPadding, totalMinSize);
            totalPreferredSize = std::max(preferred + combinedPadding, totalPreferredSize);
            totalFlexibleSize = std::max(flexible, totalFlexibleSize);
        } else {
            totalMinSize += min + spacing_;
            totalPreferredSize += preferred + spacing_;
            totalFlexibleSize += flexible;
        }
    }
    // The loop adds a spacing after each child, and the last has no neighbour. An empty group
    // added none, so it stays at its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMinSize -= spacing_;
        totalPreferredSize -= spacing_;
    }
    // Placement interpolates from minimum to preferred, so the preferred total must not be the
    // smaller one.
    totalPreferredSize = std::max(totalMinSize, totalPreferredSize);
    SetLayoutInputForAxis(totalMinSize, totalPreferredSize, totalFlexibleSize, axis);
}

// Needs the totals that CalcAlongAxis stored for the same axis, and the group's own size as
// already set by its parent.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* self = rectTransform();
    if (self == nullptr) {
        return;
    }
    float size = self->rect().size()[axis];
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    // In place (no copy) so that a frame's layout allocates nothing.
    const auto& children = rectChildren();
    const std::size_t count = children.size();
    // Reversing changes only which child comes next; positions still run from the left or top.
    auto childAt = [&](std::size_t i) { return reverse_ ? children[count - 1 - i] : children[i]; };
    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            float scale = useScale_[axis] ? child->localScale()[axis] : 1.0f;
            // A flexible child fills the inner size, others stop at their preferred size, and the
            // minimum wins over both. With size 200, inner size 180 and preferred 100, the result
            // is 100, or 180 if flexible; a minimum of 220 gives 220 and the child sticks out.
            float required = ClampUnity(innerSize, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (control_[axis]) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                // The cell can be larger than the child, which keeps its size. A cell of 180
                // around a child of 100 leaves 80, and alignment 0.5 shifts it by 40.
                float offsetInCell = (required - child->rect().size()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0.0f;
    float surplus = size - totalPreferred(axis);
    if (surplus > 0) {
        // With no child to take up the surplus, the row or column is aligned as one block.
        // GetStartOffset adds the padding itself, so it is taken off the total first.
        if (totalFlexible(axis) == 0) {
            pos = GetStartOffset(axis, totalPreferred(axis) - (axis == 0 ? padding().horizontal()
                                                                         : padding().vertical()));
        } else if (totalFlexible(axis) > 0) {
            // Spare space per unit of flexible size. With size 300, preferred total 200 and
            // flexible sizes 1 and 3, the factor is 25 and the children gain 25 and 75.
            flexibleMultiplier = surplus / totalFlexible(axis);
        }
    }
    float minMaxLerp = 0.0f;
    // Equal totals would divide by zero. Otherwise the factor tells how far the group's size lies
    // between them: 150 between 100 and 200 gives 0.5, so a child with minimum 20 and preferred 60
    // gets 40. Below the minimum total it stays at 0 and the children run past the edge.
    if (totalMin(axis) != totalPreferred(axis)) {
        minMaxLerp = Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
    }
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float scale = useScale_[axis] ? child->localScale()[axis] : 1.0f;
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->rect().size()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell, scale);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child in an
        // expanded cell still reserves all of it.
        pos += childSize * scale + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Has to come first, because CalcAlongAxis goes through the list this call fills.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Fills the child list before it is measured, as in the horizontal group.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps a
        // rounding error in an exact quotient from adding a column, so 6 in 3 stays 2.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children have a root of about 3.16 and prefer 4
        // columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float h = padding().horizontal();
    // n columns have n - 1 gaps, so one spacing is taken off. Three cells of 100 with spacing 10
    // make 320 plus padding.
    SetLayoutInputForAxis(h + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          h + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

// With free columns this reads the group's width, so it must run after the horizontal set step.
void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows =
            static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        RectTransform* rt = rectTransform();
        float width = rt ? rt->rect().width : 0.0f;
        // One spacing is added to the width because the last cell needs no gap after it: 320 with
        // cells of 100 and spacing 10 gives 330 / 110, so 3 columns. The 0.001 keeps a rounding
        // error from losing a column that fits exactly.
        int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellCountX)));
    }
    float space = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions are set in the vertical pass when both are known.
        for (RectTransform* child : children) {
            // Anchors on a single point make the size delta below equal to the cell size.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(cellSize_);
        }
        return;
    }
    RectTransform* self = rectTransform();
    // The clamps below have 1 as lower bound and the child count as upper bound, which std::clamp
    // does not allow for a count of 0.
    if (self == nullptr || count == 0) {
        return;
    }
    float width = self->rect().width;
    float height = self->rect().height;
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Children that fit in one row leave the row count at 1; 7 in 3 columns give 2 full rows
        // and one more.
        if (count > cellCountX)
            cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY)
            cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // A cell plus spacing of zero or less never uses up the width, and dividing by it would
        // make no sense, so the count is unlimited.
        cellCountX = cellSize_.x + spacing_.x <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (width - padding().horizontal() + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (height - padding().vertical() + spacing_.y + 0.001f) /
                                           (cellSize_.y + spacing_.y))));
    }
    // Splits the corner value in two: the remainder mirrors the columns, the quotient mirrors the
    // rows.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Only the cells in use count for the alignment: with room for 10 columns and 4 children,
        // a block of 4 is aligned.
        actualX = std::clamp(cellCountX, 1, count);
        actualY =
            std::clamp(cellCountY, 1,
                       static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    } else {
        // Filling by columns, the number of rows decides where the next column starts.
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX =
            std::clamp(cellCountX, 1,
                       static_cast<int>(std::ceil(count / static_cast<float>(cellsPerMainAxis))));
    }
    Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                  actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == StartAxis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        if (cornerX == 1)
            px = actualX - 1 - px;
        if (cornerY == 1)
            py = actualY - 1 - py;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x, 1.0f);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y, 1.0f);
    }
}

// Any mode but Unconstrained and MinSize takes the preferred size. The sizes read here come from
// the input step of the same axis, which has to run before.
void ContentSizeFitter::Fit(int axis, FitMode mode) {
    auto* rt = RectTransform::Of(&transform());
    if (rt == nullptr || mode == FitMode::Unconstrained) {
        return;
    }
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                          : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0, horizontal_);
}

// Runs after the widths are set, so the height fits the content at its final width.
void ContentSizeFitter::SetLayoutVertical() {
    Fit(1, vertical_);
}

}  // namespace eng
