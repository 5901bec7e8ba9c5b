#pragma once

namespace kyv {

// The lucky-pack offer a popped bubble can bring up (the shop module takes this role): it
// starts the shop's timed lucky-pack offer when it may (not running, not started today, not
// bought today) and shows its popup when the offer is active.
class ILuckyPackOffer {
  public:
    virtual ~ILuckyPackOffer() = default;
    // Starts the offer if it may start; true when it is active afterwards.
    virtual bool StartLuckyPackOffer() = 0;
    // Shows the lucky-pack popup, animated, pausing the popup on top.
    virtual void ShowPopupLuckyPack() = 0;
};

}  // namespace kyv
