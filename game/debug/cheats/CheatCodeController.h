#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace kyv {

class CheatCode;

// The game's own cheats: when the game starts it registers the board, level, content, player
// data and no-ads rows in the debug menu, lists the game's feature flags as editable rows at
// every opening of the menu, and reports the menu's states to analytics. In development
// builds the arrow keys change the level and M merges every possible pair.
class CheatCodeController : public eng::Component {
  public:
    // Whether the desktop keys work (development builds only).
    bool desktopKeys;

    CheatCodeController();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One level up or down (never below 1), then a new game.
    static void StepLevel(int step);

  private:
    void RegisterRows(CheatCode& cheat);
    CheatCode* cheat_ = nullptr;
    eng::WeakRef<CheatCode> cheatRef_;
};

}  // namespace kyv
