/*
 * Keeps a tree of transforms that store local position, Euler angles and scale, and derives world
 * values by walking up parent_. The world matrix is cached per node: setters change local values
 * and call MarkDirty, which invalidates the whole subtree, and localToWorld rebuilds it on the
 * next read. Transforms without a parent are listed in the scene's roots_ instead of a children_
 * list, so reordering and reparenting handle both.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;  // a transform cannot become its own descendant
    }
    // World values are read before detaching, because all three are computed through parent_.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();

    Transform* oldParent = parent_;
    DetachFromParent();
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
    } else {
        scene().RootAdded(*this);
    }
    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
        Vec3 parentEuler = parent ? parent->eulerAngles() : Vec3{};
        // Inverts the sum in eulerAngles(): a world angle of 90 under a parent at 30 becomes a
        // local 60.
        localEuler_ = worldEuler - parentEuler;
        // Undoes the product in lossyScale(): world 6 under parent 2 gives local 3. Nothing can be
        // divided by a parent scale of 0, so the world value is stored as it is.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
        localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    }
    // Needed even when the local values were left alone, since a new parent by itself can change
    // the world matrix.
    MarkDirty();
    scene().NoteHierarchyChanged();
    scene().RefreshActiveInHierarchy(gameObject());
    if (oldParent != nullptr) {
        oldParent->OnTransformChildrenChanged();
    }
    if (parent != nullptr) {
        parent->OnTransformChildrenChanged();
    }
    OnTransformParentChanged();
}

// Clears parent_ without registering the transform anywhere else; SetParent follows it with a push
// into the new children_ or a RootAdded call.
void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else {
        scene().RootRemoved(*this);
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(const std::string& name) const {
    auto slash = name.find('/');
    std::string head = name.substr(0, slash);
    // For "a/b", head is "a" and the rest, "b", is looked up inside that child. When it is not
    // there, the loop goes on to the next child named "a".
    for (Transform* child : children_) {
        if (child->gameObject().name() == head) {
            if (slash == std::string::npos) {
                return child;
            }
            if (Transform* found = child->Find(name.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene().roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene().roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) {
        return;
    }
    siblings.erase(it);
    // The index counts positions in the list without this transform: moving A to 2 in [A, B, C]
    // leaves [B, C], then gives [B, C, A]. Larger values clamp to the end, which SetAsLastSibling
    // relies on.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    ++version_;
    scene().NoteHierarchyChanged();
    if (parent_ != nullptr) {
        parent_->OnTransformChildrenChanged();
    }
}

void Transform::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : scene().roots_;
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

void Transform::SetLocalPosition(Vec3 position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 euler) {
    localEuler_ = euler;
    MarkDirty();
}

void Transform::SetLocalRotationZ(float degrees) {
    localEuler_.z = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    MarkDirty();
}

Vec3 Transform::position() const {
    const Affine2D& m = localToWorld();
    return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vec3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
    MarkDirty();
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        e += t->localEuler_;
    }
    return e;
}

void Transform::SetEulerAngles(Vec3 euler) {
    localEuler_ = parent_ ? euler - parent_->eulerAngles() : euler;
    MarkDirty();
}

void Transform::SetRotationZ(float degrees) {
    Vec3 e = eulerAngles();
    e.z = degrees;
    SetEulerAngles(e);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        s = Vec3::Scale(s, t->localScale_);
    }
    return s;
}

const Affine2D& Transform::localToWorld() const {
    if (worldDirty_) {
        Affine2D local = Affine2D::TRS(localPosition_, localEuler_, localScale_);
        // The recursive call brings the parent's matrix up to date first, so a dirty ancestor is
        // rebuilt before it is multiplied in.
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

// Does not stop at nodes that are already dirty: each change must raise version_ and the hook
// throughout the subtree, whether or not the matrix was read in between.
void Transform::MarkDirty() {
    worldDirty_ = true;
    ++version_;
    OnTransformChanged();
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

}  // namespace eng
