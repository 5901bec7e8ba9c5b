#pragma once

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

// Adds the theme loader's popups (content loading, no internet, new content, the full
// download) to the global
// popup layer of the UI tree under `uiRoot`, and the object that shows them for the loader.
// False when the tree has no global layer.
bool AddContentPopups(eng::GameObject& uiRoot);

}  // namespace kyv
