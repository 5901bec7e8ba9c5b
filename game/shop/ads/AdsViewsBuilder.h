#pragma once

#include <memory>

namespace eng {
class GameObject;
}  // namespace eng

namespace kyv {

class UiArt;

// Puts the ad gate's views in the UI tree: the ad-break and no-ads promotion popups in the
// global popup layer, and the no-ads button of the in-game screen with its countdown.
void AddAdsViews(eng::GameObject& uiRoot, const std::shared_ptr<UiArt>& art);

}  // namespace kyv
