#pragma once

#include <array>

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"

namespace eng {

// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
// Anchors (fractions of the parent rectangle) fix the element's corners to the parent;
// `sizeDelta` is the size beyond the anchors' span, `pivot` (fractions of the element) the
// point that `anchoredPosition` places relative to the anchors' reference point and around
// which the element rotates and scales. With anchors apart, the element stretches with its
// parent. Local units are canvas units (reference pixels).
//
// Changes of size, anchors, pivot, children and activity mark the layout this element takes
// part in for rebuild (LayoutRebuilder::MarkLayoutForRebuild).
//
// The anchored values are the truth: when the parent's rectangle changes, the element's
// local position follows them. Moving the transform directly (tweens, world positions)
// updates `anchoredPosition` to match.
class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() : Transform(kRoleRectTransform) {}
    // The transform as a rectangle, or nullptr when it is a plain transform (a flag read,
    // not a cast: layout asks for every child of every rectangle).
    static RectTransform* Of(Transform* transform) {
        return transform != nullptr && transform->HasRole(kRoleRectTransform)
                   ? static_cast<RectTransform*>(transform)
                   : nullptr;
    }

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    // Corners relative to the anchors: lower-left and upper-right.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 v);
    // Anchors apart at the parent's corners with zero offsets: fills the parent.
    void StretchToParent();

    // The rectangle in local units: its position is the lower-left corner relative to the
    // pivot.
    Rect rect() const;
    // Corners in local and world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vec3 corners[4]) const;

    // Sets the size along an axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of its parent, `inset` from it, with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rectangle transform, if the parent is one.
    RectTransform* parentRect() const;
    // Places this element and every element below it from their anchored values now.
    void ForceUpdateRectTransforms();

    void OnTransformChanged() override;
    void OnTransformChildrenChanged() override;
    void OnTransformParentChanged() override;
    void OnActiveInHierarchyChanged() override;

  private:
    Vec2 ParentSize() const;
    // The rectangle for a parent of the given size.
    Rect RectIn(Vec2 parentSize) const;
    // The point the anchored position is measured from, inside the parent's rectangle.
    Vec2 ReferenceIn(const Rect& parent) const;
    Vec2 AnchorReference() const;
    void ApplyAnchors();
    // Moves the transform to where its anchors put it, given the point they give.
    void PlaceAt(Vec2 reference);
    void ApplyAnchorsRecursive();
    // Places this rectangle inside its parent's rectangle `parent`, then its subtree; each
    // rectangle is worked out once and handed down, not again up the chain for every child.
    void ApplyAnchorsWithin(const Rect& parent);
    // The size, anchors or pivot changed: places the subtree and marks the layout.
    void DimensionsChanged();
    // Applies anchors from the topmost rectangle ancestor down to this one.
    void EnsurePlaced() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec3 lastLocal_{};
    bool applying_ = false;
    // The parent seen last and whether it is a rectangle (saves a cast per look-up).
    mutable const Transform* cachedParent_ = nullptr;
    mutable RectTransform* cachedParentRect_ = nullptr;
};

}  // namespace eng
