#pragma once

namespace kyv {

// What the drag handler tells the board's owner (the level controller, reached as the
// object's board host): the player interacted, so the hint hand hides and, with
// `startNewHint`, the hint timer starts again.
class IBoardInteraction {
  public:
    virtual ~IBoardInteraction() = default;
    virtual void OnIngameInteract(bool startNewHint) = 0;
};

}  // namespace kyv
