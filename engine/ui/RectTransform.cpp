/*
 * Derives a UI rectangle from its parent's size and keeps the local position and the anchored
 * position in step. Setters of size, anchors, pivot and offsets end in DimensionsChanged, which
 * places the subtree and marks the layout. The resulting size is not stored: rect() works it out
 * by asking up the chain, while ApplyAnchorsWithin hands it down. PlaceAt writes positions, and
 * applying_ and lastLocal_ let OnTransformChanged tell those writes from direct moves.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/LayoutElement.h"

namespace eng {

// Looked up again only when the parent pointer differs from the cached one; both cached pointers
// start null, which already fits a root.
RectTransform* RectTransform::parentRect() const {
    const Transform* p = parent();
    if (p != cachedParent_) {
        cachedParent_ = p;
        cachedParentRect_ = RectTransform::Of(const_cast<Transform*>(p));
    }
    return cachedParentRect_;
}

Vec2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->rect().size() : Vec2{};
}

Rect RectTransform::rect() const {
    return RectIn(ParentSize());
}

// The anchors' span scales with the parent and sizeDelta adds to it: a parent 200 wide, anchors
// 0.25 and 0.75 and a sizeDelta of 20 give 100 + 20 = 120, and a pivot of 0.5 puts the left edge
// at -60.
Rect RectTransform::RectIn(Vec2 ps) const {
    Vec2 size{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
              ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// In a parent spanning -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50, so a pivot of 0
// measures from -50 and a pivot of 0.5 from 0.
Vec2 RectTransform::ReferenceIn(const Rect& pr) const {
    Vec2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vec2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return {Lerp(lo.x, hi.x, pivot_.x), Lerp(lo.y, hi.y, pivot_.y)};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    return p != nullptr ? ReferenceIn(p->rect()) : Vec2{};
}

void RectTransform::ApplyAnchors() {
    PlaceAt(AnchorReference());
}

void RectTransform::PlaceAt(Vec2 ref) {
    Vec3 current = localPosition();
    Vec3 target{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, current.z};
    if (!(target == current)) {
        // Raised around the write so that OnTransformChanged does not turn it back into an
        // anchored position.
        applying_ = true;
        SetLocalPosition(target);
        applying_ = false;
    }
    lastLocal_ = target;
}

void RectTransform::ApplyAnchorsRecursive() {
    // Without a parent rectangle the anchors measure from an empty one at the origin.
    RectTransform* p = parentRect();
    ApplyAnchorsWithin(p != nullptr ? p->rect() : Rect{});
}

void RectTransform::ApplyAnchorsWithin(const Rect& parent) {
    PlaceAt(ReferenceIn(parent));
    const Rect own = RectIn(parent.size());
    for (Transform* child : children()) {
        // A rectangle below a plain transform has no parent rectangle, so nothing there depends on
        // `own` and the descent can stop.
        if (auto* rt = RectTransform::Of(child)) {
            rt->ApplyAnchorsWithin(own);
        }
    }
}

void RectTransform::DimensionsChanged() {
    ApplyAnchorsRecursive();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnTransformChildrenChanged() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnTransformParentChanged() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnActiveInHierarchyChanged() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::ForceUpdateRectTransforms() {
    ApplyAnchorsRecursive();
}

void RectTransform::EnsurePlaced() const {
    // Collect the chain of rectangle transforms up to the first non-rectangle parent.
    RectTransform* chain[64];
    int n = 0;
    for (auto* t = const_cast<RectTransform*>(this); t != nullptr && n < 64; t = t->parentRect()) {
        chain[n++] = t;
    }
    for (int i = n - 1; i >= 0; --i) {
        chain[i]->ApplyAnchors();
    }
}

void RectTransform::OnTransformChanged() {
    if (applying_) {
        return;
    }
    Vec3 local = localPosition();
    if (local == lastLocal_) {
        return;
    }
    // Moved directly: the anchored position follows.
    Vec2 ref = AnchorReference();
    anchoredPosition_ = {local.x - ref.x, local.y - ref.y};
    lastLocal_ = local;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_)
        return;
    anchorMin_ = v;
    DimensionsChanged();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_)
        return;
    anchorMax_ = v;
    DimensionsChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_)
        return;
    anchorMin_ = min;
    anchorMax_ = max;
    DimensionsChanged();
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_)
        return;
    pivot_ = v;
    DimensionsChanged();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // A move changes no size, so the children's local positions stay valid: only this transform is
    // placed, and the layout is not marked.
    anchoredPosition_ = v;
    ApplyAnchors();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_)
        return;
    sizeDelta_ = v;
    DimensionsChanged();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // With size 100, pivot 0.5 and position 0, moving the lower-left corner from -50 to -30 gives
    // size 80 and position 10, so the upper-right corner stays at 50.
    Vec2 offset = v - (anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_));
    if (offset == Vec2{})
        return;
    sizeDelta_ -= offset;
    anchoredPosition_ += Vec2::Scale(offset, Vec2{1, 1} - pivot_);
    DimensionsChanged();
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - (anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_));
    if (offset == Vec2{})
        return;
    sizeDelta_ += offset;
    anchoredPosition_ += Vec2::Scale(offset, pivot_);
    DimensionsChanged();
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    DimensionsChanged();
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vec3{r.x, r.y, 0}, Vec3{r.x, r.y + r.height, 0}, Vec3{r.x + r.width, r.y + r.height, 0},
            Vec3{r.x + r.width, r.y, 0}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    // The world matrix depends on where the ancestors stand, so they are placed first; although
    // const, this call can move transforms.
    EnsurePlaced();
    auto corners = GetLocalCorners();
    const Affine2D& m = localToWorld();
    for (auto& c : corners) {
        c = m.TransformPoint(c);
    }
    return corners;
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    auto c = GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        corners[i] = c[static_cast<std::size_t>(i)];
    }
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Vec2 sd = sizeDelta_;
    // Only what the anchors do not supply is stored: 300 wide in a parent of 400 with anchors 0
    // and 1 gives -100.
    sd[a] = size - ParentSize()[a] * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    float p = pivot_[axis];
    // Insets count negative from the top and right. With inset 10, size 100 and pivot 0.5 at the
    // right, the position is -60 and the right edge lands at -60 + 50 = -10.
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - p) : inset + size * p;
    DimensionsChanged();
}

}  // namespace eng
