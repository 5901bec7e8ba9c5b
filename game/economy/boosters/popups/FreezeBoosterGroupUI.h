#pragma once

#include <any>

#include "engine/scene/Object.h"
#include "game/core/events/list/FreezeBoosterEvents.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace kyv {

class FreezeBoosterModule;

// The freeze booster's counter in the top bar: "speed up" with the countdown while a timed
// booster runs, "off" while none does, the infinite icon for ever; its add button opens the
// booster's shop popup. Shown only while the feature flag is on.
class FreezeBoosterGroupUI : public BaseUIBehaviour, public IForceInitAwakeUI {
  public:
    eng::WeakRef<eng::Button> btnAdd;
    eng::WeakRef<eng::GameObject> iconAdd;
    eng::WeakRef<eng::GameObject> txtSpeedUp;
    eng::WeakRef<eng::GameObject> txtOff;
    eng::WeakRef<eng::Text> textCountdown;
    eng::WeakRef<eng::GameObject> countDownContainer;
    eng::WeakRef<eng::GameObject> infiniteIcon;

    void ForceInitAwake(const std::any& data) override;
    void OnAddClick();

  protected:
    void OnDestroy() override;

  private:
    FreezeBoosterModule* Module();
    void OnFreezeBoosterUpdated(const EventList::FreezeBooster::FreezeBoosterUpdateData& data);
    void OnCloseLoadingScreen();

    eng::WeakRef<FreezeBoosterModule> _module;
    bool _isFirstUpdate = false;
    bool _isActive = false;
    bool _isInfinite = false;
};

}  // namespace kyv
