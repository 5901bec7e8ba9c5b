/*
 * Zeroes the transform's z rotation on enabling and in each late update, writing only when it
 * differs.
 */
#include "game/board/effects/KeepUpright.h"

#include "engine/scene/Transform.h"

namespace kyv {

void KeepUpright::OnEnable() {
    LateUpdate();
}

void KeepUpright::LateUpdate() {
    if (transform().rotationZ() != 0.0f) {
        transform().SetRotationZ(0.0f);
    }
}

}  // namespace kyv
