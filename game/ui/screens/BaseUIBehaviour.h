#pragma once

#include <functional>
#include <string>

#include "game/core/base/BaseMono.h"

namespace eng {
class Button;
}  // namespace eng

namespace kyv {

// The component base of UI elements: binds buttons to one action and formats coin prices.
class BaseUIBehaviour : public BaseMono {
  public:
    // The inline tag the text renderer replaces with the coin icon.
    static constexpr const char* COIN_SPRITE = "<sprite=0>";

    // Binds the button's click to exactly `action`: listeners added from code before are
    // removed first, so wiring twice never doubles a handler. A missing button is skipped.
    static void SetBtnListener(eng::Button* button, std::function<void()> action);

    // "{cost} <sprite=0>": the cost in decimal, one blank, the coin tag.
    virtual std::string GetCoinString(int cost);
};

}  // namespace kyv
