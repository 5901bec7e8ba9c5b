#pragma once

#include "game/core/registry/Pool.h"
#include "game/features/tutorial/FirstStepsGuide.h"

namespace app::test {

// A new player's first-level tutorial takes the board's taps until its first merge. Scene
// tests about something else play as a player who has finished it.
inline void FinishFirstSteps() {
    if (auto* guide = kyv::Pool::Get<kyv::FirstStepsGuide>()) {
        guide->Finish();
    }
}

}  // namespace app::test
