#pragma once

#include "game/core/modules/BaseModule.h"

namespace kyv {

// Stands in for the game module (made from "_KYV.GameModule") until the board is built:
// once the loading popup has closed and the modules apply their configuration, it starts a
// new game ("GamePlay.NEW_GAME"), which brings up the in-game screen.
class StandInGameModule : public BaseModule {
  public:
    static constexpr const char* kTypeName = "_KYV.GameModule";

    void OnApplyAbAndRemoteConfig() override;
};

}  // namespace kyv
