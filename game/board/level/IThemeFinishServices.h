#pragma once

namespace kyv {

// What finishing a theme asks of the platform services: the notification permission and
// the restart of the interstitial cooldown. Found by role in the scene; without one both
// are skipped.
class IThemeFinishServices {
  public:
    virtual ~IThemeFinishServices() = default;
    virtual void RequestNotification() = 0;
    virtual void ResetTimeShowFullAds() = 0;
};

}  // namespace kyv
