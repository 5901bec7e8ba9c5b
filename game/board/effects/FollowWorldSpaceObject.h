#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Transform;
}

namespace kyv {

// Keeps an effect glued to a moving board object: once started it copies the followed
// object's world position into its own transform at the end of every frame (position only;
// rotation and scale stay). Stopping leaves it where it was last put.
class FollowWorldSpaceObject : public eng::Component {
  public:
    // The transform moved; its own transform unless set otherwise.
    eng::Transform* cacheTrans = nullptr;

    void StartFollow(eng::Transform& followingObject);
    void StopFollow();
    bool IsFollowing() const { return _followingObject.Get() != nullptr; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    eng::Transform& Target();

    eng::WeakRef<eng::Transform> _followingObject;
};

}  // namespace kyv
