#pragma once

#include "engine/scene/Component.h"

namespace kyv {

// Keeps a label on a board object readable: whatever the object's tilt as it lies in the
// jar, the label's own rotation is undone after every frame's physics, so it stands upright
// where the object has put it.
class KeepUpright : public eng::Component {
  protected:
    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace kyv
