#include "game/board/effects/FollowWorldSpaceObject.h"

#include "engine/scene/Transform.h"

namespace kyv {

void FollowWorldSpaceObject::Awake() {
    if (cacheTrans == nullptr) {
        cacheTrans = &transform();
    }
}

eng::Transform& FollowWorldSpaceObject::Target() {
    return cacheTrans != nullptr ? *cacheTrans : transform();
}

void FollowWorldSpaceObject::StartFollow(eng::Transform& followingObject) {
    _followingObject = eng::WeakRef<eng::Transform>(followingObject);
    Target().SetPosition(followingObject.position());
}

void FollowWorldSpaceObject::StopFollow() {
    _followingObject.Reset();
}

// Late in the frame, after physics and the update phase have moved the followed object.
void FollowWorldSpaceObject::LateUpdate() {
    if (eng::Transform* followed = _followingObject.Get()) {
        Target().SetPosition(followed->position());
    }
}

}  // namespace kyv
