#pragma once

#include <vector>

#include "engine/math/Affine2D.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace eng {

// Placement of a scene object: position, Euler rotation (degrees) and scale relative to
// its parent, and the ordered list of its children.
class Transform : public Component {
  public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    // Sets the parent (nullptr: the scene root). With `worldPositionStays` the world
    // placement is kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void MoveToRoot(bool worldPositionStays = true) { SetParent(nullptr, worldPositionStays); }
    Transform* root();
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(const std::string& name) const;  // a direct child by name, "a/b" paths

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position);
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 euler);
    float localRotationZ() const { return localEuler_.z; }
    void SetLocalRotationZ(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);

    Vec3 position() const;
    void SetPosition(Vec3 position);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 euler);
    float rotationZ() const { return eulerAngles().z; }
    void SetRotationZ(float degrees);
    // The world scale, as far as a 2D map can express it.
    Vec3 lossyScale() const;

    const Affine2D& localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().TransformPoint(world); }
    Vec2 TransformVector(Vec2 local) const { return localToWorld().TransformVector(local); }

    // Raised after this transform or an ancestor moved (bodies, layouts listen).
    virtual void OnTransformChanged() {}
    // Raised on a transform after a child was added to it, removed from it or moved among
    // its siblings.
    virtual void OnTransformChildrenChanged() {}
    // Raised after this transform got a new parent.
    virtual void OnTransformParentChanged() {}
    // Raised on the top object of a subtree that became active or inactive in the hierarchy.
    virtual void OnActiveInHierarchyChanged() {}
    // Bumped on every change of this transform's world placement.
    unsigned version() const { return version_; }

  protected:
    explicit Transform(Role role) : Component(role) {}
    void MarkDirty();

  private:
    friend class Scene;
    friend class GameObject;

    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    mutable Affine2D world_{};
    mutable bool worldDirty_ = true;
    unsigned version_ = 0;
};

}  // namespace eng
