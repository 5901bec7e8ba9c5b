#pragma once

#include <functional>

namespace KYV {

class ServicesConfig;

// The consent screen the controller host waits on before anything of the game starts. It
// settles consent (looked up, or asked for) and then calls `onGetDone` exactly once;
// without acceptance it never calls it. `config` is the services hub's configuration
// (may be null when the scene has no hub).
class IConsentScreen {
  public:
    virtual ~IConsentScreen() = default;
    virtual void StartGetConsent(const ServicesConfig* config, std::function<void()> onGetDone) = 0;
};

}  // namespace KYV
