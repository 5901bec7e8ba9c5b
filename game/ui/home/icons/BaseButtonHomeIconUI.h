#pragma once

#include "engine/scene/Object.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace kyv {

// The base of the home screen's feature buttons: hidden until the player has decorated
// `_revealLevel` themes, then locked (the lock and "Lvl.{0}" with `_unlockLevel`) until
// `_unlockLevel` themes. Both states are applied at start and after every completed theme.
// An icon without an unlock text is never locked.
class BaseButtonHomeIconUI : public BaseUIBehaviour {
  public:
    eng::WeakRef<eng::Button> btn;
    eng::WeakRef<eng::GameObject> iconLock;
    eng::WeakRef<eng::Text> txtUnlockLevel;
    int _unlockLevel = 0;
    int _revealLevel = 0;
    bool _isUnlock = true;
    bool _isReveal = true;
    bool _isInitUnlock = false;
    bool _isInitReveal = false;

    virtual void OnBtnClick() {}
    virtual void Refresh();
    virtual void RefreshReveal();
    virtual void RefreshUnlock();
    virtual void RefreshData() {}
    virtual void SetUnlockLevel();
    virtual void SetRevealLevel();

  protected:
    void InitAwake() override;
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;

    // The player's decorated-theme count (0 without player data).
    static int DecoratedCount();
};

}  // namespace kyv
