#pragma once

#include "game/core/base/BaseMono.h"

namespace kyv {

// Stands in for the game module's hint setting until the game module is built: on
// "GamePlay.TOGGLE_HINT_SETTINGS" it flips the player data's `hintHandOn`, which the
// player's record keeps across runs.
class StandInHintSetting : public BaseMono {
  public:
    void OnToggleHint();

  protected:
    void AddListeners() override;
};

}  // namespace kyv
