#pragma once

namespace kyv {

// What finishing a theme asks of the notification services: the notification permission.
// Found by role in the scene; without one it is skipped. (The interstitial cooldown restarts
// through the services hub's advertisement role.)
class IThemeFinishServices {
  public:
    virtual ~IThemeFinishServices() = default;
    virtual void RequestNotification() = 0;
};

}  // namespace kyv
