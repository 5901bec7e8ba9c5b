#pragma once

#include "engine/scene/Component.h"

namespace kyv {

class GamePlayGroup;

// The area of the jar below the full line where a piece counts as lying in the jar: a
// trigger that follows the in-game screen's jar and full-line rectangles.
class JarValidateArea : public eng::Component {
  public:
    GamePlayGroup* field = nullptr;

  protected:
    void LateUpdate() override;
};

}  // namespace kyv
