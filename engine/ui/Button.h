#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

// A control that runs its click listeners when clicked (pointer pressed and released on
// it) while it takes input.
class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& data) override;
    // What a click does: runs the listeners when the button takes input. Returns whether
    // they ran.
    bool Press();

  private:
    UIEvent<> onClick_;
};

}  // namespace eng
