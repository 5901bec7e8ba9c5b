#pragma once

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace kyv {

class SpecialItemPanel;
class UiArt;

// Builds the special-item panel's object tree under `parent` (the in-game screen), switched
// off: a see-through backdrop that closes it, the panel body at the bottom with the icon,
// the guides, the payout, the collect button, the bubble's time and its two pop buttons,
// and the two followers that carry the floating buttons over the item. The caller runs
// Init on the panel it returns.
SpecialItemPanel& BuildSpecialItemPanel(eng::Scene& scene, eng::Transform* parent, UiArt& art);

}  // namespace kyv
