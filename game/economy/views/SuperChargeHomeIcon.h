#pragma once

#include "engine/scene/Object.h"
#include "game/core/base/BaseMono.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/ui/screens/BaseUIBehaviour.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace kyv {

// The super-charge button of the home screen: shown while super charge is unlocked, on and
// not infinite; its text is the time left while super charge runs, else "SUPER CHARGE".
// It opens the super-charge popup.
class SuperChargeHomeIcon : public BaseMono, public IForceInitAwakeUI {
  public:
    static constexpr const char* Name = "SUPER CHARGE";

    eng::WeakRef<eng::Button> btn;
    eng::WeakRef<eng::Text> btnTxt;

    void ForceInitAwake(const std::any& data) override;
    // Acts only when `state` differs from the state it remembers.
    void SetActive(bool state) override;

  private:
    void OnSuperChargeUpdated(const EventList::Energy::SuperChargeUpdateData& data);
    void OnTimerUpdated(const EventList::Energy::SuperChargeTimerUpdateData& data);

    bool isShowing_ = false;
    bool initialised_ = false;
};

// A placeholder beside the super-charge button, with no behaviour.
class SuperChargeTimerUI : public BaseUIBehaviour, public IForceInitAwakeUI {
  public:
    void ForceInitAwake(const std::any& /*data*/) override {}
};

}  // namespace kyv
