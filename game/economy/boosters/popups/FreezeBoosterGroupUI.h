#pragma once

#include <any>

#include "engine/scene/Object.h"
#include "game/core/events/list/FreezeBoosterEvents.h"
#include "game/economy/views/CurrencyGroupUI.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace kyv {

class FreezeBoosterModule;

// The freeze booster's counter in the top bar: "speed up" with the countdown while a timed
// booster runs, "off" while none does, the infinite icon for ever; its add button opens the
// booster's shop popup. Shown only while the feature flag is on. The bar keeps the counter
// of its currency (the freeze boosters) from the currency bar it is.
class FreezeBoosterGroupUI : public CurrencyGroupUI, public IForceInitAwakeUI {
  public:
    FreezeBoosterGroupUI() { type = CurrencyTypes::FreezeBooster; }

    eng::WeakRef<eng::GameObject> iconAdd;
    eng::WeakRef<eng::GameObject> txtSpeedUp;
    eng::WeakRef<eng::GameObject> txtOff;
    eng::WeakRef<eng::Text> textCountdown;
    eng::WeakRef<eng::GameObject> countDownContainer;
    eng::WeakRef<eng::GameObject> infiniteIcon;

    void ForceInitAwake(const std::any& data) override;
    void OnAddClick();
    void OnAddCurrency() override { OnAddClick(); }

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
