/*
 * Passes each hint motion on to the HintHand on the same object, looked up anew on every call;
 * without that component the call does nothing.
 */
#include "game/board/level/BoardHintHand.h"

#include "engine/scene/GameObject.h"
#include "game/ui/animation/HintHand.h"

namespace kyv {

void BoardHintHand::PointingAt(eng::Vec3 position) {
    if (auto* hand = GetComponent<HintHand>()) {
        hand->PointingAt(position);
    }
}

void BoardHintHand::MoveAToB(eng::Vec3 from, eng::Vec3 to) {
    if (auto* hand = GetComponent<HintHand>()) {
        hand->MoveAToB(from, to);
    }
}

void BoardHintHand::Hide() {
    if (auto* hand = GetComponent<HintHand>()) {
        hand->Hide();
    }
}

}  // namespace kyv
