#pragma once

#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace eng {

// Runs `handler` on `owner` at every click of `button` for as long as the owner lives; a
// click after the owner is gone does nothing. Nothing happens without a button.
template <typename Owner>
void BindClick(Button* button, Owner& owner, std::type_identity_t<void (Owner::*)()> handler) {
    if (button == nullptr) {
        return;
    }
    button->onClick().AddListener([self = WeakRef<Owner>(&owner), handler] {
        if (Owner* alive = self.Get()) {
            (alive->*handler)();
        }
    });
}

}  // namespace eng
