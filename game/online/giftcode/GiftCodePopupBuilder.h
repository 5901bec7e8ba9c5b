#pragma once

namespace eng {
class GameObject;
}

namespace kyv {

// Builds the gift-code popup in the UI module's global layer (over the in-game settings):
// the code field with its placeholder, and the confirm and close buttons. False when the
// tree has no global layer.
bool AddGiftCodePopup(eng::GameObject& uiRoot);

}  // namespace kyv
