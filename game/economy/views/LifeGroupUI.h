#pragma once

#include "engine/scene/Object.h"
#include "game/core/events/list/LifeEvents.h"
#include "game/core/events/shared/ScreenGroupTypes.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace kyv {

// The lives counter of the top bar: the number of lives (or the infinite mark), the wait
// for the next life ("FULL" at the cap) and an add button that opens the refill popup. On
// the home screen the add button is switched off with its plus mark while no life can be
// added.
class LifeGroupUI : public BaseUIBehaviour, public IForceInitAwakeUI {
  public:
    eng::WeakRef<eng::GameObject> iconAdd;
    eng::WeakRef<eng::GameObject> iconInfinite;
    eng::WeakRef<eng::Text> txtCurrentLife;
    eng::WeakRef<eng::Text> textCountdown;
    eng::WeakRef<eng::Button> btnAdd;
    ScreenGroupTypes screenGroupType = ScreenGroupTypes::Home;

    void ForceInitAwake(const std::any& data) override;
    void OnAddLife();

  protected:
    void InitAwake() override;
    void AddListeners() override;

  private:
    void OnLifeUpdated(const EventList::Life::LifeUpdatedData& data);

    int currentLife_ = -1;
    bool isInfinite_ = false;
    bool handledUpdate_ = false;
    bool canAddLife_ = false;
    bool listening_ = false;
};

}  // namespace kyv
