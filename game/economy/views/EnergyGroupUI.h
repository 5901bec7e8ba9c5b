#pragma once

#include <memory>

#include "engine/scene/Object.h"
#include "game/core/events/list/EnergyEvents.h"
#include "game/economy/views/CurrencyGroupUI.h"
#include "game/ui/screens/ForceInitUI.h"

namespace eng {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace eng

namespace kyv {

// The energy bar: the energy number, the wait for the next unit ("MAX" at the cap), the
// super-charge icon, and an add button that opens the refill popup. On the home screen the
// add button is switched off with its plus mark while energy is full.
class EnergyGroupUI : public CurrencyGroupUI, public IForceInitAwakeUI {
  public:
    static constexpr const char* kFullMessage = "Energy is full!!!";

    eng::Color increaseColor = eng::Color::FromRgba8(80, 200, 120);
    eng::Color decreaseColor = eng::Color::FromRgba8(230, 70, 90);
    eng::WeakRef<eng::GameObject> iconAdd;
    eng::WeakRef<eng::Text> txtCurrentEnergy;
    eng::WeakRef<eng::Text> textCountdown;
    eng::WeakRef<eng::Image> spriteIcon;
    std::shared_ptr<eng::Sprite> normalIcon;
    std::shared_ptr<eng::Sprite> superChargeIcon;

    void ForceInitAwake(const std::any& data) override;
    void OnAddCurrency() override;
    void OnCurrencyChange(int changeValue) override;

  protected:
    void AddListeners() override;

  private:
    void OnEnergyUpdated(const EventList::Energy::EnergyUpdatedData& data);
    void OnSuperChargeUpdated(const EventList::Energy::SuperChargeUpdateData& data);

    int lastEnergy_ = -1;
    bool isFull_ = false;
    bool handledUpdate_ = false;
    bool lastCanAdd_ = false;
    bool listening_ = false;
};

}  // namespace kyv
