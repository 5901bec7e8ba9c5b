#pragma once

namespace kyv {

// What finishing a theme asks of the advertisement services: the restart of the
// interstitial cooldown. Found by role in the scene; without one it is skipped.
class IThemeFinishServices {
  public:
    virtual ~IThemeFinishServices() = default;
    virtual void ResetTimeShowFullAds() = 0;
};

// What a decorated theme asks of the local notifications: to be enabled once enough themes
// are decorated. Taken by the notification controller, found in the controllers registry.
class IThemeNotifications {
  public:
    virtual ~IThemeNotifications() = default;
    virtual void RequestNotification() = 0;
};

}  // namespace kyv
