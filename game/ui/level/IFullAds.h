#pragma once

#include <functional>

namespace kyv {

// The interstitial road (the ads module takes this role): `onComplete` runs after the
// interstitial, or at once when none is due; `onShow` when one is shown.
class IFullAds {
  public:
    virtual ~IFullAds() = default;
    virtual void ShowFullAds(std::function<void()> onComplete, std::function<void()> onShow) = 0;
};

// Asks the module taking the role; without one no interstitial is due and `onComplete`
// runs at once.
void ShowFullAds(std::function<void()> onComplete, std::function<void()> onShow = {});

}  // namespace kyv
