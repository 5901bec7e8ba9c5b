/*
 * Registers the controller, turns multi-touch off on waking, and decides which levels get an
 * attribution event, by round number or by list.
 */
#include "game/core/config/GameController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/core/host/Controllers.h"

namespace KYV {

void GameController::LocateController() {
    Controllers::Add<GameController>(this);
}

bool GameController::IsActive() {
    return gameObject().activeSelf();
}

void GameController::BehaviourAwake() {
    eng::Input::SetMultiTouchEnabled(false);
}

bool GameController::IsRoundLevel(int level) {
    if (level <= 0) {
        return false;
    }
    // Level 300 stops at power 100 and leaves no remainder, while 110 leaves 10. The wide type
    // keeps power * 10 from overflowing for levels near the int limit.
    long long power = 1;
    while (power * 10 <= level) {
        power *= 10;
    }
    return level % power == 0;
}

bool GameController::ShouldPushPlayLevelAttribution(int level) const {
    return IsRoundLevel(level) ||
           std::find(m_ListLevelAttribution.begin(), m_ListLevelAttribution.end(), level) !=
               m_ListLevelAttribution.end();
}

}  // namespace KYV
