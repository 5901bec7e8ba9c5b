#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/shared/CurrencyTypes.h"
#include "game/core/events/shared/ScreenGroupTypes.h"
#include "game/ui/animation/BaseTextAnimationUI.h"
#include "game/ui/navigation/ICurrencyCounterUI.h"
#include "game/ui/screens/BaseUIBehaviour.h"

namespace eng {
class Button;
class Transform;
}  // namespace eng

namespace kyv {

// One currency bar at the top of a screen: the balance as a counting number and an add
// button that opens the shop tab of the bar's screen group. The currency fly finds the bar
// by its type and flies towards its icon.
class CurrencyGroupUI : public BaseUIBehaviour, public ICurrencyCounterUI {
  public:
    static constexpr float kCountDuration = 0.5f;

    CurrencyTypes type = CurrencyTypes::Coin;
    eng::WeakRef<BaseTextAnimationUI> textValue;
    eng::WeakRef<eng::Button> btnAdd;
    eng::WeakRef<eng::Transform> iconCurrency;
    ScreenGroupTypes screenGroupType = ScreenGroupTypes::Home;

    virtual void OnAddCurrency();
    virtual void OnCurrencyChange(int changeValue);

    CurrencyTypes CounterType() const override { return type; }
    eng::Vec3 IconWorldPosition() const override;

  protected:
    void InitAwake() override;
    void InitStart() override;
    void AddListeners() override;
    void RemoveListeners() override;

  private:
    void OnCurrencyUpdated(const EventList::Currency::CurrencyUpdatedData& data);
};

// A bar whose changes also rise above it as "+20" or "-5", in the increase or decrease
// colour.
class GemGroupUI : public CurrencyGroupUI {
  public:
    eng::Color increaseColor = eng::Color::FromRgba8(80, 200, 120);
    eng::Color decreaseColor = eng::Color::FromRgba8(230, 70, 90);

    void OnCurrencyChange(int changeValue) override;
};

// The change text of the gem and energy bars: "+{n}" in `increase` for a gain, the signed
// number in `decrease` otherwise, at a random x from -40 to 39 and y 15. Nothing for no
// change or when the object pool registry is absent.
void ShowCurrencyChangeText(eng::Transform& bar, int changeValue, eng::Color increase,
                            eng::Color decrease);

}  // namespace kyv
