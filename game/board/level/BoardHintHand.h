#pragma once

#include "engine/scene/Component.h"
#include "game/board/level/IHintHand.h"

namespace kyv {

// The hint hand template's link to its board: it gives the board the hand's role and hands
// each motion to the HintHand on the same object.
class BoardHintHand : public eng::Component, public IHintHand {
  public:
    void PointingAt(eng::Vec3 position) override;
    void MoveAToB(eng::Vec3 from, eng::Vec3 to) override;
    void Hide() override;
};

}  // namespace kyv
