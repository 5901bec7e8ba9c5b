#pragma once

namespace kyv {

// The start of the interstitial cooldown, kept by the services hub: seconds of real time
// since the app started at which the last interstitial was shown, or a negative value
// while no interstitial has been shown yet. The time service moves it by the time the app
// spent paused, so that time away does not count towards the cooldown.
class IFullAdsCooldown {
  public:
    virtual ~IFullAdsCooldown() = default;
    virtual float GetTimeShowFullAds() const = 0;
    virtual void SetTimeShowFullAds(float time) = 0;
};

}  // namespace kyv
