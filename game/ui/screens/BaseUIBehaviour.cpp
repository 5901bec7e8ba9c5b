/*
 * Replaces a button's click action and builds price labels: a cost of 250 becomes "250
 * <sprite=0>".
 */
#include "game/ui/screens/BaseUIBehaviour.h"

#include <utility>

#include "engine/ui/Button.h"

namespace kyv {

void BaseUIBehaviour::SetBtnListener(eng::Button* button, std::function<void()> action) {
    if (button == nullptr) {
        return;
    }
    button->onClick().SetListener(std::move(action));
}

std::string BaseUIBehaviour::GetCoinString(int cost) {
    return std::to_string(cost) + " " + COIN_SPRITE;
}

}  // namespace kyv
