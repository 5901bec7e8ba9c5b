#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/text/TextAnchor.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace eng {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Base of the groups that place their active children (those not ignoring layout) inside
// their own rectangle, and offer the size they need to groups above them. Placed children
// are anchored to the group's top-left corner. A change of a setting, or the group being
// enabled or disabled, marks its layout for rebuild.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
  public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset padding) { Assign(padding_, padding); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { Assign(childAlignment_, alignment); }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // Sets a layout setting, marking the layout when it changed.
    template <typename T>
    void Assign(T& field, T value) {
        if (!(field == value)) {
            field = value;
            SetLayoutDirty();
        }
    }
    void SetLayoutDirty();

    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child along an axis (`pos` from the left or top edge), optionally sizing it.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos,
                                  float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size,
                                  float scaleFactor);

  private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> children_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

// A row or column of children with spacing. With child control a group sets its children's
// sizes from what they offer (minimum, preferred, then flexible share of the rest); with
// force-expand the children share the spare room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { Assign(spacing_, spacing); }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool v) { Assign(forceExpand_[0], v); }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { Assign(forceExpand_[1], v); }
    bool childControlWidth() const { return control_[0]; }
    void SetChildControlWidth(bool v) { Assign(control_[0], v); }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlHeight(bool v) { Assign(control_[1], v); }
    bool childScaleWidth() const { return useScale_[0]; }
    void SetChildScaleWidth(bool v) { Assign(useScale_[0], v); }
    bool childScaleHeight() const { return useScale_[1]; }
    void SetChildScaleHeight(bool v) { Assign(useScale_[1], v); }
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool v) { Assign(reverse_, v); }

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;

    float spacing_ = 0.0f;
    bool forceExpand_[2] = {false, false};
    bool control_[2] = {false, false};
    bool useScale_[2] = {false, false};
    bool reverse_ = false;
};

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children in cells of one size, filling rows (or columns) from a start corner.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 size) { Assign(cellSize_, size); }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 spacing) { Assign(spacing_, spacing); }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { Assign(startCorner_, corner); }
    StartAxis startAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis axis) { Assign(startAxis_, axis); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { Assign(constraint_, constraint); }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { Assign(constraintCount_, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  private:
    void SetCellsAlongAxis(int axis);

    Vec2 cellSize_{100.0f, 100.0f};
    Vec2 spacing_{};
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Sizes its own rectangle to the minimum or preferred size of its content.
class ContentSizeFitter : public Component, public ILayoutSelfController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode) { Assign(horizontal_, mode); }
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode) { Assign(vertical_, mode); }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetLayoutDirty();
    template <typename T>
    void Assign(T& field, T value) {
        if (field != value) {
            field = value;
            SetLayoutDirty();
        }
    }
    void Fit(int axis, FitMode mode);
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace eng
