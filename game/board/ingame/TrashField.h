#pragma once

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/ui/ingame/IngameScreenParts.h"

namespace eng {
class Button;
class GameObject;
class Image;
}  // namespace eng

namespace kyv {

// The trash field's UI on the in-game screen: a tap shows the trash-bin upgrade offer when
// the upgrade is on sale and not owned for ever, otherwise a hint to drag objects onto it.
// The drag-time tint is the game field's world sprite; this toggle only swaps the bin.
class TrashField : public BaseMono, public IIngameTrashField {
  public:
    static constexpr const char* kHint = "Drag object here to remove";

    eng::WeakRef<eng::Button> trashFieldBtn;
    eng::WeakRef<eng::Image> redBg;
    eng::WeakRef<eng::GameObject> normalTrash;
    eng::WeakRef<eng::GameObject> redTrash;

    void Toggle(bool isActive, bool isAnimate) override;
    void OnClickTrashField();
    bool currentState() const { return _currentState; }

  protected:
    void InitAwake() override;

  private:
    bool _currentState = false;
};

}  // namespace kyv
