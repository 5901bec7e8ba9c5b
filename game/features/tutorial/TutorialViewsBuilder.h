#pragma once

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class UiArt;

// Sorting order of the highlight overlay: above the in-game screen and its popups' layer,
// below the global popups.
inline constexpr int kHighLightSortingOrder = 150;

// Puts the tutorial's views in the UI tree under `root`: the highlight overlay with its
// hand and the first-steps guide over the frame, and the two unlock popups in the global
// popup layer.
void AddTutorialViews(eng::GameObject& root, UiArt& art);

}  // namespace kyv
